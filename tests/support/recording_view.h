#pragma once
// A view that records what the form tells it and reports text changes as a
// toolkit does: synchronously, inside the assignment. The user's edits go
// in through Enter and Type.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arith/plan.h"
#include "window/frmvantrel.h"
#include "window/layout.h"

namespace vantrel::testing {

// A value box's control name: "txtPA".
inline std::string_view BoxName(int box) {
  return layout::kControls[static_cast<std::size_t>(
                               layout::kBoxControls[static_cast<std::size_t>(box)])]
      .name;
}

class RecordingView : public View {
 public:
  struct Message {
    std::string text, title;
    Icon icon;

    friend bool operator==(const Message &, const Message &) = default;
  };

  FrmVantrel *form = nullptr;
  std::array<std::string, kBoxCount> text;
  std::array<OleColor, kBoxCount> back{};
  std::array<bool, layout::kControlCount> visible{};
  std::array<std::string, layout::kControlCount> caption;
  std::vector<Message> messages;
  std::vector<std::string> announced;
  // Each assignment of a box ("set txtPA 1.") and each reading of a Point
  // box ("read txtPA"), in order.
  mutable std::vector<std::string> log;
  bool unloaded = false;
  // Calls the form made of the view after its last message in the same
  // event: a view that cannot wait inside a handler (the browser's) would
  // make them while the message is still open.
  mutable int calls_after_message = 0;
  bool message_open = false;

  RecordingView() {
    for (int i = 0; i < layout::kControlCount; ++i) {
      const auto &c = layout::kControls[static_cast<std::size_t>(i)];
      visible[static_cast<std::size_t>(i)] = c.visible;
      caption[static_cast<std::size_t>(i)] = c.caption;
    }
  }

  // The user types a whole text, or pastes it: one change.
  void Enter(int box, const std::string &t) {
    text[static_cast<std::size_t>(box)] = t;
    form->Changed(box);
  }
  // The user types a text key by key: a change per key.
  void Type(int box, const std::string &keys) {
    for (char key : keys) Enter(box, text[static_cast<std::size_t>(box)] + key);
  }

  std::string Text(int box) const override {
    Call();
    if (box <= kPC) log.push_back("read " + std::string(BoxName(box)));
    return text[static_cast<std::size_t>(box)];
  }
  void SetText(int box, const std::string &t) override {
    Call();
    log.push_back("set " + std::string(BoxName(box)) + " " + t);
    text[static_cast<std::size_t>(box)] = t;
    form->Changed(box);
  }
  void SetBackColor(int box, OleColor color) override {
    Call();
    back[static_cast<std::size_t>(box)] = color;
  }
  void SetVisible(int control, bool v) override {
    Call();
    visible[static_cast<std::size_t>(control)] = v;
  }
  void SetFrameCaption(layout::FrameIndex frame, std::string_view c) override {
    Call();
    caption[static_cast<std::size_t>(frame.index)] = c;
  }
  void ShowMessage(std::string_view t, std::string_view title, Icon icon) override {
    Call();
    messages.push_back({std::string(t), std::string(title), icon});
    message_open = true;
  }
  std::uintptr_t NativeHandle() const override {
    Call();
    return 0x5150;
  }
  void Unload() override {
    Call();
    unloaded = true;
  }
  void Call() const {
    if (message_open) ++calls_after_message;
  }
  void Announce(std::string_view m) override {
    Call();
    announced.emplace_back(m);
  }
  // Held until the user pauses, as a view that can wait holds it.
  // false: a view that cannot wait, which tells it at once.
  bool waits = true;
  std::function<std::string()> after_typing;
  void AnnounceAfterTyping(const std::function<std::string()> &message) override {
    Call();
    if (waits)
      after_typing = message;
    else
      View::AnnounceAfterTyping(message);
  }
  // The user stops typing for a moment.
  void Pause() {
    if (!after_typing) return;
    const std::string message = std::exchange(after_typing, nullptr)();
    if (!message.empty()) announced.push_back(message);
  }

  // The twenty texts and the three verdict colours, as shown.
  BoxValues Shown() const {
    BoxValues v;
    v.text = text;
    for (std::size_t i = 0; i < 3; ++i) v.verdict_color[i] = back[kYN1 + i];
    return v;
  }
};

}  // namespace vantrel::testing

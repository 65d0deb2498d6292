#pragma once
// A view that records what the form tells it and reports text changes as a
// toolkit does: synchronously, inside the assignment. The user's edits go
// in through Enter and Type, a pause in the typing through Pause.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/frmvantrel.h"
#include "window/kept_view.h"
#include "window/layout.h"

namespace vantrel::testing {

// A value box's control name: "txtPA".
inline std::string_view BoxName(int box) {
  return layout::kControls[static_cast<std::size_t>(
                               layout::kBoxControls[static_cast<std::size_t>(box)])]
      .name;
}

class RecordingView : public KeptView {
 public:
  struct Message {
    std::string text, title;
    Icon icon;

    friend bool operator==(const Message &, const Message &) = default;
  };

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
  // The form's timer, as a view with one holds it: false, a view without.
  bool has_timer = true;
  std::optional<int> timer_ms;  // running, set to this many ms

  // The user types a whole text, or pastes it: one change.
  void Enter(int box, const std::string &t) {
    text[static_cast<std::size_t>(box)] = t;
    form->Changed(box);
  }
  // The user types a text key by key: a change per key.
  void Type(int box, const std::string &keys) {
    for (char key : keys) Enter(box, text[static_cast<std::size_t>(box)] + key);
  }
  // The user stops typing for a moment: the timer, if it runs, runs out.
  void Pause() {
    if (!timer_ms) return;
    timer_ms.reset();
    form->TimerElapsed();
  }

  std::string Text(int box) const override {
    Call();
    if (box <= kPC) log.push_back("read " + std::string(BoxName(box)));
    return KeptView::Text(box);
  }
  void SetText(int box, const std::string &t) override {
    Call();
    log.push_back("set " + std::string(BoxName(box)) + " " + t);
    KeptView::SetText(box, t);
  }
  void SetBackColor(int box, OleColor color) override {
    Call();
    KeptView::SetBackColor(box, color);
  }
  void SetVisible(int control, bool v) override {
    Call();
    KeptView::SetVisible(control, v);
  }
  void SetFrameCaption(layout::FrameIndex frame, std::string_view c) override {
    Call();
    KeptView::SetFrameCaption(frame, c);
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
  void Announce(std::string_view m) override {
    Call();
    announced.emplace_back(m);
  }
  bool StartTimer(int ms) override {
    Call();
    if (has_timer) timer_ms = ms;
    return has_timer;
  }
  void Call() const {
    if (message_open) ++calls_after_message;
  }
};

}  // namespace vantrel::testing

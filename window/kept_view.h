#pragma once
// A view that shows nothing and keeps what the form tells it: each
// control's caption, whether it shows, each value box's text and back
// colour, all as the control table lays them out until the form says
// otherwise. The page's markup is written from what one holds once the
// form's Load has run, and the tests drive the form through one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "arith/plan.h"
#include "window/frmvantrel.h"
#include "window/layout.h"

namespace vantrel {

class KeptView : public View {
 public:
  // The form the view reports its text changes to, as a toolkit does:
  // synchronously, inside the assignment. None: the changes go unreported.
  FrmVantrel *form = nullptr;

  std::array<std::string, layout::kControlCount> caption;
  std::array<bool, layout::kControlCount> visible{};
  std::array<std::string, kBoxCount> text;
  std::array<OleColor, kBoxCount> back{};

  KeptView() {
    for (std::size_t i = 0; i < caption.size(); ++i) {
      caption[i] = layout::kControls[i].caption;
      visible[i] = layout::kControls[i].visible;
    }
    for (std::size_t box = 0; box < back.size(); ++box)
      back[box] = layout::kControls[static_cast<std::size_t>(layout::kBoxControls[box])].back;
  }

  std::string Text(int box) const override { return text[static_cast<std::size_t>(box)]; }
  void SetText(int box, const std::string &t) override {
    text[static_cast<std::size_t>(box)] = t;
    if (form) form->Changed(box);
  }
  void SetBackColor(int box, OleColor color) override {
    back[static_cast<std::size_t>(box)] = color;
  }
  void SetVisible(int control, bool v) override { visible[static_cast<std::size_t>(control)] = v; }
  void SetFrameCaption(layout::FrameIndex frame, std::string_view c) override {
    caption[static_cast<std::size_t>(frame.index)] = c;
  }
  void ShowMessage(std::string_view, std::string_view, Icon) override {}
  std::uintptr_t NativeHandle() const override { return 0; }
  void Unload() override {}

  // The twenty texts and the three verdict colours, as shown.
  BoxValues Shown() const {
    BoxValues v;
    v.text = text;
    for (std::size_t i = 0; i < v.verdict_color.size(); ++i) v.verdict_color[i] = back[kYN1 + i];
    return v;
  }
};

}  // namespace vantrel

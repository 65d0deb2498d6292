#include "window/frmvantrel.h"

#include <utility>

#include "arith/numtext.h"
#include "shell/browsercheck.h"
#include "window/layout.h"
#include "window/messages.h"

namespace vantrel {

FrmVantrel::FrmVantrel(View &view, shell::DesktopShell &shell, shell::FolderPath probe_folder)
    : view_(view), shell_(shell), probe_folder_(std::move(probe_folder)) {}

std::string_view FrmVantrel::PageUrl() {
  static const std::string url =
      std::string_view(VANTREL_PAGE_URL).empty() ? shell::GuideUrl() : VANTREL_PAGE_URL;
  return url;
}

std::string_view FrmVantrel::PastedLine(std::string_view pasted) {
  return pasted.substr(0, pasted.find_first_of("\r\n"));
}

void FrmVantrel::Load() {
  DecPlace_ = kMask4;
  view_.SetVisible(layout::kLbl2, true);
  view_.SetVisible(layout::kLbl4, false);
  view_.SetFrameCaption(layout::kFr2Frame, "4 Decimal Places");
  ClearValues();
  Held4.verdict_color = verdict_color_;
  Held2.verdict_color = verdict_color_;
}

void FrmVantrel::Clicked(int control) {
  // What an action tells replaces an emptying not yet told.
  if (control != layout::kPicture1) emptied_box_ = -1;
  switch (control) {
    case layout::kLblCal:
      CalculateClick();
      break;
    case layout::kLblClear:
      ClearValues();
      view_.Announce("Cleared");
      break;
    case layout::kLblClose:
      view_.Unload();
      break;
    case layout::kLbl2:
      SwitchMode(kMask2);
      break;
    case layout::kLbl4:
      SwitchMode(kMask4);
      break;
    case layout::kPicture1:
      GoToInternet(view_, PageUrl(), shell::kShowNormal);
      break;
    default:
      break;  // frames, captions, the logo and the boxes handle no click
  }
}

void FrmVantrel::Changed(int box) {
  if (box < kPA || box > kPC) return;  // the result boxes have no handler
  std::string text = view_.Text(box);
  auto &seen = point_text_[static_cast<std::size_t>(box)];
  if (text == seen) return;  // a toolkit that reports an assignment of the same text
  seen = std::move(text);
  // Each key typed after an emptying, before it is told, puts the telling
  // off, which then says what the keys left.
  if (box == emptied_box_) AnnounceEmptied(box);
  // A rejected text is emptied whole; emptying is itself a change, and the
  // rule runs once more, nested, on the empty text, which it assigns again:
  // no change, so the chain ends there.
  if (IsNumericText(seen)) return;
  // The nested run, on the emptied text, has nothing to tell.
  const bool emptied = !seen.empty();
  SetText(box, std::string());
  if (emptied) AnnounceEmptied(box);
}

void FrmVantrel::AnnounceEmptied(int box) {
  emptied_box_ = box;
  view_.AnnounceAfterTyping([this, box] {
    if (emptied_box_ != box) return std::string();  // an action has told more since
    emptied_box_ = -1;
    const std::string name(BoxName(box));
    const std::string now = view_.Text(box);
    return name + " emptied: not a number. " + name + " now " + (now.empty() ? "empty" : now);
  });
}

bool FrmVantrel::TakesPaste(int box, std::string_view text) {
  if (box < kPA || box > kPC || IsNumericText(text)) return true;
  SetText(box, std::string());
  if (!text.empty()) view_.Announce(std::string(BoxName(box)) + " emptied: not a number");
  return false;
}

void FrmVantrel::HoldValues() { HeldSet() = Shown(); }

void FrmVantrel::ClearValues() {
  for (int box = 0; box < kBoxCount; ++box) {
    SetText(box, std::string());
    if (box >= kYN1) SetVerdictColor(box - kYN1, kWhite);
  }
  BoxValues &held = HeldSet();
  for (auto &text : held.text) text.clear();
  held.verdict_color = verdict_color_;
}

bool FrmVantrel::CheckChartValues() {
  if (view_.Text(kPA).empty() || view_.Text(kPB).empty()) {
    view_.ShowMessage(messages::kMissingValuesText, messages::kMissingValuesTitle,
                      View::Icon::kNone);
    return false;
  }
  return true;
}

void FrmVantrel::CalculateClick() {
  if (!CheckChartValues()) return;
  BoxValues values = Shown();
  const auto failure = CalculatePlan(values, DecPlace_);
  ShowValues(values);
  if (failure) {
    // The plan stops at the failed step and holds nothing.
    view_.ShowMessage(messages::kCalculationFailedText, messages::kCalculationFailedTitle,
                      View::Icon::kWarning);
    return;
  }
  HoldValues();
  view_.Announce(PlanSummary(values));
}

std::string FrmVantrel::PlanSummary(const BoxValues &plan) {
  // The figures as the boxes show them.
  std::string summary = "Calculated";
  for (std::size_t row = 0; row < 3; ++row) {
    const auto text = [&plan, row](std::size_t first) { return plan.text[first + row]; };
    summary += ". Target " + std::to_string(row + 1) + " " + text(kTarget1) + ", ratio " +
               text(kRatio1) + ", " + text(kYN1);
  }
  return summary;
}

std::string FrmVantrel::SwitchSummary(std::string_view mode, const BoxValues &shown) {
  // A held set is a calculated plan, with Point A and Point B, or empty.
  // Point C is told where it is not the first retracement level, which the
  // plan puts in place of an empty Point C.
  std::string summary(mode);
  if (shown.text[kPA].empty()) return summary + ": empty";
  summary += ": plan for " + shown.text[kPA] + ", " + shown.text[kPB];
  if (shown.text[kPC] != shown.text[kTrace1]) summary += ", " + shown.text[kPC];
  return summary + " shown";
}

void FrmVantrel::SwitchMode(std::string_view mask) {
  DecPlace_ = mask;
  const bool two = mask == kMask2;
  view_.SetVisible(layout::kLbl2, !two);
  view_.SetVisible(layout::kLbl4, two);
  const std::string_view mode = two ? "2 Decimal Places" : "4 Decimal Places";
  view_.SetFrameCaption(layout::kFr2Frame, mode);
  const BoxValues held = two ? Held2 : Held4;
  ShowValues(held);
  view_.Announce(SwitchSummary(mode, Shown()));
}

void FrmVantrel::GoToInternet(const View &Parent, std::string_view URL, int Windowstyle) {
  if (!fsGetBrowserInfo()) {
    view_.ShowMessage("Could not find associated browser", "Browser Not Found",
                      View::Icon::kWarning);
    return;
  }
  const std::uintptr_t window = Parent.NativeHandle();
  const std::string url(URL);
  const auto code = shell_.ShellExecute(window, "open", url.c_str(), "", "", Windowstyle);
  if (!shell::Succeeded(code))
    view_.ShowMessage("Webpage could not be opened", "URL FAILED", View::Icon::kWarning);
}

bool FrmVantrel::fsGetBrowserInfo() {
  // A probe of the kind of file the banner opens: the guide is .html.
  const std::string extension = shell::ProbeExtension(PageUrl());
  if (shell::HasAssociatedBrowser(shell_, probe_folder_,
                                  [&extension] { return shell::UniqueProbeName(extension); }))
    return true;
  // A desktop that opens a web address by its scheme has a browser for it.
  return shell_.HasWebAddressHandler(std::string(PageUrl()).c_str());
}

BoxValues FrmVantrel::Shown() const {
  BoxValues values;
  for (int box = 0; box < kBoxCount; ++box)
    values.text[static_cast<std::size_t>(box)] = view_.Text(box);
  values.verdict_color = verdict_color_;
  return values;
}

void FrmVantrel::ShowValues(const BoxValues &values) {
  for (int box = 0; box < kBoxCount; ++box) {
    SetText(box, values.text[static_cast<std::size_t>(box)]);
    if (box >= kYN1)
      SetVerdictColor(box - kYN1, values.verdict_color[static_cast<std::size_t>(box - kYN1)]);
  }
}

void FrmVantrel::SetText(int box, const std::string &text) {
  if (view_.Text(box) == text) return;
  view_.SetText(box, text);
  // The view has reported the change already, as its toolkit raises it; a
  // view that did not is covered here, and a second report is ignored.
  Changed(box);
}

std::string_view FrmVantrel::BoxName(int box) {
  return layout::kControls[static_cast<std::size_t>(
                               layout::kBoxControls[static_cast<std::size_t>(box)])]
      .accessible;
}

void FrmVantrel::SetVerdictColor(int verdict, OleColor color) {
  verdict_color_[static_cast<std::size_t>(verdict)] = color;
  view_.SetBackColor(kYN1 + verdict, color);
}

}  // namespace vantrel

#include "window/frmvantrel.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "arith/numtext.h"
#include "shell/browsercheck.h"
#include "window/layout.h"

namespace vantrel {

using texts::Fill;
using texts::Text;

FrmVantrel::FrmVantrel(View &view, shell::DesktopShell &shell, shell::FolderPath probe_folder,
                       const texts::Catalogue &texts)
    : view_(view), shell_(shell), probe_folder_(std::move(probe_folder)), texts_(texts) {}

std::string_view FrmVantrel::PageUrl(const texts::Catalogue &texts) {
  if (!std::string_view(VANTREL_PAGE_URL).empty()) return VANTREL_PAGE_URL;
  // Each guide is looked for once, on the UI thread, and kept: the views
  // and the tests ask again and get the same address.
  static std::map<std::string, std::string, std::less<>> guides;
  const std::string_view file = texts[Text::kGuideFile];
  auto it = guides.find(file);
  if (it == guides.end()) it = guides.emplace(file, shell::GuideUrl(file)).first;
  return it->second;
}

std::string_view FrmVantrel::PastedLine(std::string_view pasted) {
  return pasted.substr(0, pasted.find_first_of("\r\n"));
}

void FrmVantrel::Load() {
  mode_ = 0;
  ShowSwitches();
  view_.SetFrameCaption(layout::kFr2Frame, texts_[kModes[mode_].caption]);
  ClearValues();
  for (BoxValues &held : held_) held.verdict_color = verdict_color_;
}

void FrmVantrel::ShowSwitches() {
  // The other modes' switches shown first, so that a view never shows none.
  for (std::size_t i = 0; i < kModeCount; ++i)
    if (i != mode_) view_.SetVisible(kModes[i].switch_control, true);
  view_.SetVisible(kModes[mode_].switch_control, false);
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
      view_.Announce(texts_[Text::kCleared]);
      break;
    case layout::kLblClose:
      view_.Unload();
      break;
    case layout::kPicture1:
      GoToInternet(view_, PageUrl(texts_), shell::kShowNormal);
      break;
    default:
      // A mode's switch; frames, captions, the logo and the boxes handle no
      // click.
      if (const std::size_t mode = ModeSwitchedBy(control); mode < kModeCount) SwitchMode(mode);
      break;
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
  // rule runs once more, nested, on the empty text, which it keeps: the
  // chain ends there, with nothing to tell.
  if (KeepsPointText(seen)) return;
  SetText(box, std::string());
  AnnounceEmptied(box);
}

void FrmVantrel::AnnounceEmptied(int box) {
  emptied_box_ = box;
  if (!view_.StartTimer(kTypingPause)) TellEmptied();
}

void FrmVantrel::TimerElapsed() { TellEmptied(); }

void FrmVantrel::TellEmptied() {
  if (emptied_box_ < 0) return;  // an action has told more since
  const int box = std::exchange(emptied_box_, -1);
  const std::string now = view_.Text(box);
  view_.Announce(
      Fill(texts_[Text::kEmptiedNow],
           {BoxName(box), now.empty() ? texts_[Text::kNowEmpty] : std::string_view(now)}));
}

bool FrmVantrel::TakesPaste(int box, std::string_view text) {
  if (box < kPA || box > kPC || IsNumericText(text)) return true;
  SetText(box, std::string());
  if (!text.empty()) view_.Announce(Fill(texts_[Text::kEmptied], {BoxName(box)}));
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
    view_.ShowMessage(texts_[Text::kMissingValuesText], texts_[Text::kMissingValuesTitle],
                      View::Icon::kNone);
    return false;
  }
  return true;
}

void FrmVantrel::CalculateClick() {
  if (!CheckChartValues()) return;
  BoxValues values = Shown();
  const auto failure = CalculatePlan(values, DecPlace());
  // The plan's verdicts are its data ("Trade"); the boxes show them in the
  // window's words.
  for (int box = kYN1; box < kYN1 + kTargetCount; ++box) {
    auto &verdict = values.text[static_cast<std::size_t>(box)];
    if (verdict == kTrade) verdict = texts_[Text::kTrade];
    if (verdict == kDontTrade) verdict = texts_[Text::kDontTrade];
  }
  ShowValues(values);
  if (failure) {
    // The plan stops at the failed step and holds nothing.
    view_.ShowMessage(texts_[Text::kCalculationFailedText], texts_[Text::kCalculationFailedTitle],
                      View::Icon::kWarning);
    return;
  }
  HoldValues();
  view_.Announce(PlanSummary(values));
}

std::string FrmVantrel::PlanSummary(const BoxValues &plan) const {
  // The figures as the boxes show them.
  std::string summary(texts_[Text::kCalculated]);
  for (std::size_t row = 0; row < kTargetCount; ++row) {
    const auto text = [&plan, row](std::size_t first) -> std::string_view {
      return plan.text[first + row];
    };
    summary += Fill(texts_[Text::kPlanTarget],
                    {std::to_string(row + 1), text(kTarget1), text(kRatio1), text(kYN1)});
  }
  return summary;
}

std::string FrmVantrel::SwitchSummary(std::string_view mode, const BoxValues &shown) const {
  // A held set is a calculated plan, with Point A and Point B, or empty.
  // Point C is told where it is not the first retracement level, which the
  // plan puts in place of an empty Point C.
  const auto &t = shown.text;
  if (t[kPA].empty()) return Fill(texts_[Text::kModeEmpty], {mode});
  if (t[kPC] == t[kTrace1]) return Fill(texts_[Text::kModePlan], {mode, t[kPA], t[kPB]});
  return Fill(texts_[Text::kModePlanC], {mode, t[kPA], t[kPB], t[kPC]});
}

void FrmVantrel::SwitchMode(std::size_t mode) {
  mode_ = mode;
  ShowSwitches();
  const std::string_view caption = texts_[kModes[mode_].caption];
  view_.SetFrameCaption(layout::kFr2Frame, caption);
  const BoxValues held = held_[mode_];
  ShowValues(held);
  view_.Announce(SwitchSummary(caption, Shown()));
}

void FrmVantrel::GoToInternet(const View &Parent, std::string_view URL, int Windowstyle) {
  if (!fsGetBrowserInfo()) {
    view_.ShowMessage(texts_[Text::kNoBrowserText], texts_[Text::kNoBrowserTitle],
                      View::Icon::kWarning);
    return;
  }
  const std::uintptr_t window = Parent.NativeHandle();
  const std::string url(URL);
  const auto code = shell_.ShellExecute(window, "open", url.c_str(), "", "", Windowstyle);
  if (!shell::Succeeded(code))
    view_.ShowMessage(texts_[Text::kUrlFailedText], texts_[Text::kUrlFailedTitle],
                      View::Icon::kWarning);
}

bool FrmVantrel::fsGetBrowserInfo() {
  // A probe of the kind of file the banner opens: the guide is .html.
  const std::string extension = shell::ProbeExtension(PageUrl(texts_));
  if (shell::HasAssociatedBrowser(shell_, probe_folder_,
                                  [&extension] { return shell::UniqueProbeName(extension); }))
    return true;
  // A desktop that opens a web address by its scheme has a browser for it.
  return shell_.HasWebAddressHandler(std::string(PageUrl(texts_)).c_str());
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

std::string_view FrmVantrel::BoxName(int box) const { return texts_[layout::BoxName(box)]; }

void FrmVantrel::SetVerdictColor(int verdict, OleColor color) {
  verdict_color_[static_cast<std::size_t>(verdict)] = color;
  view_.SetBackColor(kYN1 + verdict, color);
}

}  // namespace vantrel

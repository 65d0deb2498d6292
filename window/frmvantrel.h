#pragma once
// The calculator window, frmVantrel: what it does, whatever toolkit shows it.
//
// The form owns all state:
//  - the current mode (window/modes.h), whose mask is DecPlace, the display
//    mask: kMask4 in the 4-decimal mode (the mode the window starts in),
//    kMask2 in the 2-decimal mode. Written by Load and the mode switches,
//    read by the calculation.
//  - held_, one held copy per mode of everything the value boxes show.
//    Written by HoldValues, ClearValues and Load, read only by the
//    switches, which restore the other mode's copy without recalculating.
//  - the back colours of the verdict boxes (verdict_color_).
//  - point_text_, the three Point texts the change rule last saw, by which
//    it tells a real change from a report of the text a box already held.
// The twenty value boxes themselves, the program's only store of figures,
// live in the view; the form reads and writes them through View.
//
// Events (a view forwards them with Clicked and Changed) and what they call:
//  - Load (once, after the view has built its controls, before it shows
//    the window): the 4-decimal state and ClearValues.
//  - Calculate: CheckChartValues, then CalculatePlan on a copy of the boxes,
//    shown in the boxes, then HoldValues.
//  - Clear: ClearValues.  Close: unloads the window, which ends the program.
//  - a mode's switch button: sets its mask and restores its held set.
//  - the banner: GoToInternet with the page URL of the window's language
//    and show command 1, which runs the browser check (fsGetBrowserInfo)
//    and asks the desktop's shell to open the page.
//  - any change of a Point box's text (typed or assigned): the change rule,
//    which empties a text that is not numeric. It runs nested inside the
//    step that set the text.
// After Calculate, Clear, a switch and an emptying by the change rule, the
// form tells the view what happened (View::Announce), for a screen reader,
// and what the boxes now hold: the plan's targets with their ratios and
// verdicts, the points of the plan a switch brought back, or what an
// emptied box holds once the typing has paused (kTypingPause, timed by the
// view's one timer, View::StartTimer).
//
// All of it runs on the UI thread, one event at a time.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "arith/numtext.h"
#include "arith/plan.h"
#include "shell/browsercheck.h"
#include "shell/shell.h"
#include "window/layout.h"
#include "window/modes.h"
#include "window/texts.h"

namespace vantrel {

// What the form needs of a window. Controls are named by their index in
// layout::kControls, value boxes by their place in the BoxValues order.
class View {
 public:
  enum class Icon { kNone, kWarning };

  virtual std::string Text(int box) const = 0;
  // Gives a box a text different from the one it holds. A view reports
  // every change of a Point box's text, this one included, to
  // FrmVantrel::Changed, synchronously, as its toolkit does.
  virtual void SetText(int box, const std::string &text) = 0;
  virtual void SetBackColor(int box, OleColor color) = 0;
  virtual void SetVisible(int control, bool visible) = 0;
  // Sets the caption of a frame; no other control's caption changes.
  virtual void SetFrameCaption(layout::FrameIndex frame, std::string_view caption) = 0;
  // A modal message box with a single OK button. It need not block until
  // it is closed (a browser cannot wait inside a handler): every message
  // is the last thing its event does, so nothing of the form runs while
  // the box is open.
  virtual void ShowMessage(std::string_view text, std::string_view title, Icon icon) = 0;
  virtual std::uintptr_t NativeHandle() const = 0;
  // Closes the window, which ends the program.
  virtual void Unload() = 0;
  // Tells a screen-reader user, without moving the focus, what an action
  // did that the screen shows only by changing it ("Cleared"). A view
  // without a screen-reader channel shows nothing.
  virtual void Announce(std::string_view message) { static_cast<void>(message); }
  // Starts the window's one timer, or starts it again from now if it is
  // running: `ms` milliseconds later the view calls FrmVantrel::TimerElapsed,
  // once. False when the view has no timer or could not set it; the form
  // then does at once what it would have waited for.
  virtual bool StartTimer(int ms) {
    static_cast<void>(ms);
    return false;
  }

 protected:
  ~View() = default;
};

class FrmVantrel {
 public:
  // `shell` opens the web page; the browser check puts its probe file in
  // `probe_folder`. The form's messages, frame captions and announcements
  // come from `texts`. Nothing is asked of `view` until Load.
  FrmVantrel(View &view, shell::DesktopShell &shell, shell::FolderPath probe_folder,
             const texts::Catalogue &texts = texts::kEnglish);

  // The page the banner of a window in `texts`' language opens: the
  // publisher's web page fixed at build time, or when the build fixed none,
  // the user guide in that language (shell::GuideUrl of its kGuideFile).
  static std::string_view PageUrl(const texts::Catalogue &texts = texts::kEnglish);

  // What a paste puts into a box, as a single-line Windows edit box takes
  // it: the text up to its first line break (CR or LF), the whole text
  // when it has none. A view pastes this in place of the selection; the
  // change rule then judges the box's whole text, as after any change.
  static std::string_view PastedLine(std::string_view pasted);
  // A paste is about to leave `text` in `box`. True: the view puts it in,
  // and the change rule judges it as after any change. False, for a Point
  // box whose rule would empty that text: the form empties the box and
  // says so now, as the rule would, and the view puts nothing in, so that
  // its box never has to take a text it would only drop (a megabyte).
  bool TakesPaste(int box, std::string_view text);
  // The change rule's judgement of a Point box's text: kept when it is
  // empty or a number as IsNumericText reads it, else emptied. The
  // command-line planner takes its points by the same rule.
  static bool KeepsPointText(std::string_view text) { return text.empty() || IsNumericText(text); }

  // The pause in typing that the telling of an emptied box waits for:
  // longer than the gap between keys of a quick typist (five a second).
  static constexpr int kTypingPause = 700;  // ms

  // The window's Load event.
  void Load();

  // A click on a control; only the button labels and the banner handle it.
  void Clicked(int control);
  // The text of a value box changed; only the Point boxes handle it. The
  // view reports every change, the form's own included (View::SetText); the
  // form drops a report of a text that did not change, such as the echo of
  // an assignment it already handled.
  void Changed(int box);
  // The view's timer (View::StartTimer) has run out.
  void TimerElapsed();

  // Holds the boxes and verdict colours into the current mode's held set.
  void HoldValues();

  // Opens URL in the desktop's browser on behalf of Parent, with the show
  // command Windowstyle; tells the user when there is no browser or the
  // page could not be opened. The banner passes the form's own view as
  // Parent.
  void GoToInternet(const View &Parent, std::string_view URL, int Windowstyle);

  // True when the desktop has a program associated with HTML files: with
  // the kind of file the page is (shell::ProbeExtension), .HTM for a web
  // address, .html for the user guide; or, for a web address, a handler of
  // its scheme (DesktopShell::HasWebAddressHandler).
  bool fsGetBrowserInfo();

  std::string_view DecPlace() const { return kModes[mode_].mask; }

 private:
  void ClearValues();
  bool CheckChartValues();
  void CalculateClick();
  void SwitchMode(std::size_t mode);
  // Shows the switch of every mode but the current one.
  void ShowSwitches();

  BoxValues Shown() const;
  // Puts texts and colours into the boxes in their fixed order, each verdict
  // box's colour right after its text.
  void ShowValues(const BoxValues &values);
  // Assigning a box the text it holds is no change, and raises none.
  void SetText(int box, const std::string &text);
  void SetVerdictColor(int verdict, OleColor color);
  // What a screen reader calls a value box: "Point A".
  std::string_view BoxName(int box) const;
  // Tells, once the typing has paused, that the change rule emptied a
  // Point box, and what the box holds by then: each call before then puts
  // the telling off again.
  void AnnounceEmptied(int box);
  // Tells it now, if it is still to be told.
  void TellEmptied();
  // What a switch tells: the mode, and the points of the plan it shows.
  std::string SwitchSummary(std::string_view mode, const BoxValues &shown) const;
  // What Calculate tells: each target with its ratio and verdict.
  std::string PlanSummary(const BoxValues &plan) const;
  BoxValues &HeldSet() { return held_[mode_]; }

  View &view_;
  shell::DesktopShell &shell_;
  const shell::FolderPath probe_folder_;
  const texts::Catalogue &texts_;

  std::size_t mode_ = 0;
  std::array<BoxValues, kModeCount> held_;
  // As the table lays them out.
  BoxValues::VerdictColors verdict_color_ = [] {
    BoxValues::VerdictColors laid_out;
    for (std::size_t i = 0; i < laid_out.size(); ++i)
      laid_out[i] =
          layout::kControls[static_cast<std::size_t>(layout::kBoxControls[kYN1 + i])].back;
    return laid_out;
  }();
  // The Point texts the change rule last saw.
  std::array<std::string, 3> point_text_;
  // The Point box whose emptying is still to be told, or -1; every action
  // clears it.
  int emptied_box_ = -1;
};

}  // namespace vantrel

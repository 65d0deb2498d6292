#pragma once
// The calculator window, frmVantrel.
//
// The window owns all state:
//  - DecPlace, the display mask: kMask4 in the 4-decimal mode (the mode the
//    window starts in), kMask2 in the 2-decimal mode. Written by Load and the
//    two mode switches, read by the calculation.
//  - Held4 and Held2, one held copy per mode of everything the value boxes
//    show. Written by HoldValues, ClearValues and Load, read only by the
//    switches, which restore the other mode's copy without recalculating.
//  - the twenty value boxes, the program's only store of figures, and the
//    back colours of the three verdict boxes.
//
// Events and what they call:
//  - Load (end of construction, before the window is shown): the 4-decimal
//    state and ClearValues.
//  - Calculate: CheckChartValues, then CalculatePlan on a copy of the boxes,
//    shown in the boxes, then HoldValues.
//  - Clear: ClearValues.  Close: closes the window, which ends the program.
//  - the two switch buttons: set the other mask and restore its held set.
//  - the banner: GoToInternet with the page URL and show command 1, which
//    runs the browser check (fsGetBrowserInfo) and asks the desktop's shell
//    to open the page.
//  - any change of a Point box's text (typed or assigned): the change rule,
//    which empties a text that is not numeric. It runs nested inside the
//    step that set the text.
//
// All of it runs on the UI thread, one event at a time.

#include <array>
#include <filesystem>
#include <string>

#include <QMessageBox>
#include <QWidget>

#include "arith/numtext.h"
#include "arith/plan.h"
#include "shell/shell.h"

class QLabel;
class QLineEdit;

namespace vantrel {

class ClickLabel;
class Frame;

class FrmVantrel : public QWidget {
  Q_OBJECT
 public:
  // `shell` opens the web page; the browser check puts its probe file in
  // `probe_folder`.
  FrmVantrel(shell::DesktopShell &shell, std::filesystem::path probe_folder,
             QWidget *parent = nullptr);

  // The publisher's web page, fixed at build time.
  static QString PageUrl();

  // Holds the boxes and verdict colours into the current mode's held set.
  void HoldValues();

  // Opens URL in the desktop's browser on behalf of Parent, with the show
  // command Windowstyle; tells the user when there is no browser or the
  // page could not be opened.
  void GoToInternet(QWidget *Parent, const QString &URL, int Windowstyle);

  // True when the desktop has a program associated with HTML files.
  bool fsGetBrowserInfo();

 private:
  struct Buttons {
    ClickLabel *lblClear, *lblCal, *lbl2, *lbl4, *lblClose;
  };
  struct Frames {
    Frame *fr2, *Frame1, *Frame2, *Frame3, *Frame4;
  };

  void BuildControls();
  void Load();
  void ClearValues();
  bool CheckChartValues();
  void CalculateClick();
  void SwitchMode(std::string_view mask);
  void ApplyPointRule(QLineEdit *box);

  BoxValues Shown() const;
  // Puts texts and colours into the boxes in their fixed order, each verdict
  // box's colour right after its text.
  void ShowValues(const BoxValues &values);
  void SetVerdictColor(int verdict, OleColor color);
  // "####.##" is the 2-decimal mode, anything else the 4-decimal mode.
  bool TwoDecimalMode() const { return DecPlace == kMask2; }

  // A modal message box with a single OK button.
  void Tell(QMessageBox::Icon icon, const QString &text, const QString &title);

  shell::DesktopShell &shell_;
  const std::filesystem::path probe_folder_;

  std::string DecPlace;
  BoxValues Held4;
  BoxValues Held2;

  Frames frames_{};
  Buttons buttons_{};
  QLabel *Image1 = nullptr;
  ClickLabel *Picture1 = nullptr;
  std::array<QLineEdit *, kBoxCount> boxes_{};
  std::array<OleColor, 3> verdict_color_{kWhite, kSysWindow, kSysWindow};
};

}  // namespace vantrel

#pragma once
// The Qt view of frmVantrel: one widget per control of the layout table,
// each event handed to the form, which owns every bit of state. The view
// keeps nothing but its widgets, each box's back colour and the desktop's
// colours: the table's through colours::Scheme (window/colours.h), from the
// desktop's palette, again whenever it changes.

#include <array>
#include <filesystem>
#include <string>

#include <QTimer>
#include <QWidget>

#include "window/colours.h"
#include "window/frmvantrel.h"
#include "window/layout.h"
#include "window/qt/translator.h"
#include "window/texts.h"

class QLineEdit;

namespace vantrel {
class ValueBox;
}

namespace vantrel::qtview {

class Window : public QWidget, private View {
  Q_OBJECT
 public:
  // `shell` opens the web page; the browser check puts its probe file in
  // `probe_folder`. Every text the window shows or a screen reader reads
  // comes from `texts`. Load has run when this returns.
  Window(shell::DesktopShell &shell, shell::FolderPath probe_folder,
         const texts::Catalogue &texts = texts::kEnglish, QWidget *parent = nullptr);

  // The control table in the window's language.
  const std::array<layout::Control, layout::kControlCount> &Controls() const { return table_; }

 private:
  void BuildControls();
  // Gives the window and every control their colours on the desktop as it
  // is now; again whenever the desktop's palette changes.
  void Colour();
  void ColourBox(int box);
  bool eventFilter(QObject *watched, QEvent *event) override;
  // Puts `text` into `box` (value box `b`) in place of the characters from
  // `start` up to `end`, as the form's paste rule has it: every way a text
  // comes into a box from outside ends here (ValueBox::pasteAsked).
  void Paste(ValueBox *box, int b, const QString &text, int start, int end);

  // View
  std::string Text(int box) const override;
  void SetText(int box, const std::string &text) override;
  void SetBackColor(int box, OleColor color) override;
  void SetVisible(int control, bool visible) override;
  void SetFrameCaption(layout::FrameIndex frame, std::string_view caption) override;
  void ShowMessage(std::string_view text, std::string_view title, Icon icon) override;
  std::uintptr_t NativeHandle() const override;
  void Unload() override;
  void Announce(std::string_view message) override;
  bool StartTimer(int ms) override;

  const texts::Catalogue &texts_;
  const std::array<layout::Control, layout::kControlCount> table_;
  CatalogueTranslator translator_;
  FrmVantrel form_;
  // The desktop's colours as the window was built, and the text colour rule.
  colours::Scheme scheme_;
  std::array<QWidget *, layout::kControlCount> controls_{};
  std::array<QLineEdit *, kBoxCount> boxes_{};
  std::array<OleColor, kBoxCount> back_{};  // each box's back colour, as the form set it
  QTimer timer_;                            // the form's one timer
};

}  // namespace vantrel::qtview

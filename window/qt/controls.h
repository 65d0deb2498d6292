#pragma once
// The kinds of control the window is made of, beyond what Qt has as is.

#include <string_view>

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace vantrel {

// Lines a pixel wide in the layout are drawn a whole number of device
// pixels wide, the same on all four sides, on the device pixels that the
// control's own fills cover: Qt's pens, scaled by a factor such as 1.5,
// would give some sides one device pixel and others two, and leave a
// sliver of the fill outside the line.

// A label that reacts to a mouse click (left button pressed and released
// over it) and to nothing else: no focus, no keys, no pressed look. The
// window's buttons and its banner are such labels.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

  // A flat single-line border in the text colour, inside the label's edge.
  void setFlatBorder();

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  bool pressed_ = false;
  bool border_ = false;
};

// A single-line text box with a flat single-line border. As in a Windows
// edit box, a key typed with Alt held (and not Ctrl: AltGr on Windows)
// inserts nothing; the key goes on to the window.
// Text that comes in from outside is not put in by the box: a paste
// (Ctrl+V, Shift+Insert, the menu's Paste, a middle click where the desktop
// has a selection), a drop and a screen reader's edit each ask for it
// (pasteAsked) with the text and the characters it would replace, and the
// window puts in what its form takes. A paste from a clipboard that holds
// no text asks nothing: the box and its selection stay as they were. A
// text dropped onto a box is its new value, in place of its whole text,
// and always a copy, so the text's source keeps it.
class ValueBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit ValueBox(QWidget *parent);

  // Asks for `text` in place of the characters from `start` up to `end`.
  void askPaste(const QString &text, int start, int end) { emit pasteAsked(text, start, end); }

 signals:
  void pasteAsked(const QString &text, int start, int end);

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  // The clipboard's text (or the desktop's selection's) in place of the
  // box's selection, or at the cursor; nothing when it holds no text.
  void PasteFrom(QClipboard::Mode mode);
};

// A frame: a caption set into the top edge of a flat etched border, on the
// frame's own back colour. It only groups and draws; it measures nothing
// until it paints, so building the window needs no font.
class Frame : public QWidget {
  Q_OBJECT
 public:
  // The caption starts this many pixels in from the frame's left edge, as
  // a Qt group box sets it (and the page, as this view does), with a
  // pixel's gap either side.
  static constexpr int kCaptionInset = 8;

  Frame(const QString &title, QWidget *parent);

  QString title() const { return title_; }
  void setTitle(const QString &title);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QString title_;
};

}  // namespace vantrel

namespace vantrel::qtview {

// The QString of a UTF-8 text, as the control table and the form give them.
inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vantrel::qtview

#pragma once
// The kinds of control the window is made of, beyond what Qt has as is.

#include <QLabel>
#include <QLineEdit>

namespace vantrel {

// A label that reacts to a mouse click (left button pressed and released
// over it) and to nothing else: no focus, no keys, no pressed look. The
// window's buttons and its banner are such labels.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  bool pressed_ = false;
};

// A single-line text box with a flat one-pixel border.
class ValueBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit ValueBox(QWidget *parent);

 protected:
  void paintEvent(QPaintEvent *event) override;
};

// A frame: a caption set into the top edge of a flat etched border, on the
// frame's own back colour. It only groups and draws; it measures nothing
// until it paints, so building the window needs no font.
class Frame : public QWidget {
  Q_OBJECT
 public:
  Frame(const QString &title, QWidget *parent);

  QString title() const { return title_; }
  void setTitle(const QString &title);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QString title_;
};

}  // namespace vantrel

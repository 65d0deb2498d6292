#pragma once
// The kinds of control the window is made of, beyond what Qt has as is.

#include <QGroupBox>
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

// A frame whose caption is set into the top edge of a flat etched border,
// on the frame's own back colour.
class Frame : public QGroupBox {
  Q_OBJECT
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent *event) override;
};

}  // namespace vantrel

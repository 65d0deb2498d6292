#include "window/qt/controls.h"

#include <limits>

#include <QMouseEvent>
#include <QPainter>

namespace vantrel {

void ClickLabel::mousePressEvent(QMouseEvent *event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit clicked();
}

ValueBox::ValueBox(QWidget *parent) : QLineEdit(parent) {
  setFrame(false);
  setTextMargins(2, 1, 2, 1);
  setMaxLength(std::numeric_limits<int>::max());  // no length limit
}

void ValueBox::paintEvent(QPaintEvent *event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

Frame::Frame(const QString &title, QWidget *parent) : QWidget(parent), title_(title) {
  setAccessibleName(title);
}

void Frame::setTitle(const QString &title) {
  title_ = title;
  setAccessibleName(title);
  update();
}

void Frame::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const int line = metrics.height() / 2;
  const QRect border = rect().adjusted(0, line, -2, -2);
  painter.setPen(QColor(0xa0, 0xa0, 0xa0));
  painter.drawRect(border);
  painter.setPen(Qt::white);
  painter.drawRect(border.translated(1, 1));
  if (title_.isEmpty()) return;
  const QRect caption(8, 0, metrics.horizontalAdvance(title_) + 2, metrics.height());
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter, title_);
}

}  // namespace vantrel

#include "window/qt/controls.h"

#include <algorithm>
#include <limits>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "window/layout.h"
#include "window/qt/olecolor.h"

namespace vantrel {

namespace {

// Paints in device pixels while it lives.
class DevicePixels {
 public:
  explicit DevicePixels(QPainter &painter)
      : painter_(painter), to_device_(painter.deviceTransform()) {
    painter_.save();
    painter_.setWorldTransform(to_device_.inverted(), true);
  }
  ~DevicePixels() { painter_.restore(); }
  DevicePixels(const DevicePixels &) = delete;
  DevicePixels &operator=(const DevicePixels &) = delete;

  // The device pixels of a rect in the widget's pixels, each edge rounded
  // as Qt rounds the edges of a fill.
  QRect Map(const QRect &rect) const {
    const QRectF d = to_device_.mapRect(QRectF(rect));
    return QRect(QPoint(qRound(d.left()), qRound(d.top())),
                 QPoint(qRound(d.right()) - 1, qRound(d.bottom()) - 1));
  }

  // A one-pixel line of the layout: as many device pixels as there are
  // whole device pixels to a pixel, so 1 up to a factor under 2, then 2.
  int LineWidth() const {
    return std::max(1, static_cast<int>(painter_.device()->devicePixelRatio()));
  }

  // The outline of `rect`, `width` device pixels wide, inside it.
  void Outline(const QRect &rect, int width, const QColor &colour) {
    painter_.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    painter_.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), colour);
    painter_.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), colour);
    painter_.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), colour);
  }

 private:
  QPainter &painter_;
  const QTransform to_device_;
};

// A flat single-line border at the edge of the widget.
void FlatBorder(QWidget &widget, const QColor &colour) {
  QPainter painter(&widget);
  DevicePixels device(painter);
  device.Outline(device.Map(widget.rect()), device.LineWidth(), colour);
}

}  // namespace

void ClickLabel::setFlatBorder() {
  border_ = true;
  setContentsMargins(1, 1, 1, 1);  // the text keeps clear of it
  update();
}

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

void ClickLabel::paintEvent(QPaintEvent *event) {
  QLabel::paintEvent(event);
  if (border_) FlatBorder(*this, palette().color(QPalette::WindowText));
}

ValueBox::ValueBox(QWidget *parent) : QLineEdit(parent) {
  setFrame(false);
  setTextMargins(layout::kValueTextMarginX, layout::kValueTextMarginY, layout::kValueTextMarginX,
                 layout::kValueTextMarginY);
  setMaxLength(std::numeric_limits<int>::max());  // no length limit
}

void ValueBox::keyPressEvent(QKeyEvent *event) {
  const Qt::KeyboardModifiers held = event->modifiers();
  if (held & Qt::AltModifier && !(held & Qt::ControlModifier) && !event->text().isEmpty()) {
    event->ignore();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    if (!isReadOnly()) emit pasteAsked(QGuiApplication::clipboard()->text());
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void ValueBox::mouseReleaseEvent(QMouseEvent *event) {
  QClipboard *clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
    deselect();
    emit pasteAsked(clipboard->text(QClipboard::Selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void ValueBox::contextMenuEvent(QContextMenuEvent *event) {
  QMenu *menu = createStandardContextMenu();
  for (QAction *action : menu->actions()) {
    if (action->objectName() != QLatin1String("edit-paste")) continue;
    action->disconnect();
    connect(action, &QAction::triggered, this,
            [this] { emit pasteAsked(QGuiApplication::clipboard()->text()); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void ValueBox::paintEvent(QPaintEvent *event) {
  QLineEdit::paintEvent(event);
  FlatBorder(*this, palette().color(QPalette::WindowText));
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
  {
    // A grey line with a white one below and right of it, from the middle
    // of the caption down.
    DevicePixels device(painter);
    const int width = device.LineWidth();
    const QRect grey =
        device.Map(rect().adjusted(0, metrics.height() / 2, 0, 0)).adjusted(0, 0, -width, -width);
    device.Outline(grey, width, ToQColor(layout::kFrameLine, palette()));
    device.Outline(grey.translated(width, width), width,
                   ToQColor(layout::kFrameLineLight, palette()));
  }
  if (title_.isEmpty()) return;
  const QRect caption(layout::kFrameCaptionInsetQt, 0, metrics.horizontalAdvance(title_) + 2,
                      metrics.height());
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter, title_);
}

}  // namespace vantrel

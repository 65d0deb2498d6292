#include "window/qt/controls.h"

#include <algorithm>
#include <limits>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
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

// A drop is taken as a copy. One without text, or whose source allows no
// copy, is refused and touches nothing.
bool Droppable(const QDropEvent *event, bool read_only) {
  return !read_only && !event->mimeData()->text().isEmpty() &&
         event->possibleActions() & Qt::CopyAction;
}
void TakeAsCopy(QDropEvent *event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

// A dotted line a pixel inside `rect`, its dots inverting what lies under
// them, as Windows draws the focus: they show on every colour of a picture.
void FocusRect(QWidget &widget, const QRect &rect) {
  QPainter painter(&widget);
  DevicePixels device(painter);
  const int dot = device.LineWidth();
  const QRect r = device.Map(rect.adjusted(1, 1, -1, -1));
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  const auto at = [&](int x, int y) { painter.fillRect(QRect(x, y, dot, dot), Qt::white); };
  // Every other dot, and no pixel twice: a second inversion would undo the first.
  for (int x = r.left(); x + dot - 1 <= r.right(); x += 2 * dot) {
    at(x, r.top());
    at(x, r.bottom() - dot + 1);
  }
  for (int y = r.top() + 2 * dot; y + dot - 1 <= r.bottom() - dot; y += 2 * dot) {
    at(r.left(), y);
    at(r.right() - dot + 1, y);
  }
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
  // The banner, the one such label that takes the focus, shows it.
  if (hasFocus()) {
    const QRect shown =
        pixmap().isNull()
            ? rect()
            : rect().intersected(QRect(QPoint(0, 0), pixmap().deviceIndependentSize().toSize()));
    FocusRect(*this, shown);
  }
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
  if (event->matches(QKeySequence::Paste)) {  // Ctrl+V, Shift+Insert
    PasteFrom(QClipboard::Clipboard);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void ValueBox::PasteFrom(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString text = QGuiApplication::clipboard()->text(mode);
  if (text.isEmpty()) return;  // no text there, or none that could be read
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  askPaste(text, start, hasSelectedText() ? selectionEnd() : start);
}

// A middle click pastes the desktop's selection where it is released; a
// desktop without one gives the button nothing to do. The press moves
// nothing: a selection with no text to paste stays where it was.
void ValueBox::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    event->accept();
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void ValueBox::mouseReleaseEvent(QMouseEvent *event) {
  QClipboard *clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
    event->accept();
    if (isReadOnly() || clipboard->text(QClipboard::Selection).isEmpty()) return;
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    PasteFrom(QClipboard::Selection);
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void ValueBox::contextMenuEvent(QContextMenuEvent *event) {
  QMenu *menu = createStandardContextMenu();
  // Its Paste is the action that runs QLineEdit::paste: that one is taken
  // off it and the box's own paste put in its place. Found so by what it
  // does, whatever Qt names it, or whether it names it at all.
  // (Qt connects it by the slot's name, or by the member: either is undone.)
  for (QAction *action : menu->actions()) {
    const bool by_name = QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
    const bool by_member =
        QObject::disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
    if (by_name || by_member)
      connect(action, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// Entering is the first move.
void ValueBox::dragEnterEvent(QDragEnterEvent *event) { dragMoveEvent(event); }

// No drop cursor: the text goes in whole, wherever it is dropped.
void ValueBox::dragMoveEvent(QDragMoveEvent *event) {
  if (!Droppable(event, isReadOnly())) {
    event->ignore();
    return;
  }
  TakeAsCopy(event);
}

void ValueBox::dropEvent(QDropEvent *event) {
  if (!Droppable(event, isReadOnly())) {
    event->ignore();
    return;
  }
  TakeAsCopy(event);
  askPaste(event->mimeData()->text(), 0, static_cast<int>(text().size()));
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
  const QRect caption(kCaptionInset, 0, metrics.horizontalAdvance(title_) + 2, metrics.height());
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter, title_);
}

}  // namespace vantrel

#include "window/qt/accessible.h"

#include <algorithm>
#include <string_view>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "window/layout.h"
#include "window/qt/controls.h"
#include "window/qt/window.h"

namespace vantrel::qtview {

namespace {

using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;

// A widget's place in the control table, or kControlCount. Looked up on
// every question, never when the interface is made: Qt may make it while
// the window is still building the widget, before it has its name.
int ControlIndex(const QWidget *w) {
  const QByteArray name = w->objectName().toUtf8();
  return layout::IndexOf(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
}

const layout::Control *ControlOf(const QWidget *w) {
  const int index = ControlIndex(w);
  return index == layout::kControlCount ? nullptr
                                        : &layout::kControls[static_cast<std::size_t>(index)];
}

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The name a screen reader gives a control: its accessible name, or the
// one the table has for it.
QString TableName(const QWidget *w) {
  if (QString name = w->accessibleName(); !name.isEmpty()) return name;
  const layout::Control *c = ControlOf(w);
  return c ? Q(c->accessible) : QString();
}

// The label relations of a caption label or a value box: each box a
// caption names is Labelled by it, and a box named by one caption has that
// caption as its Label. A box of the returns grid is named by its row and
// its column together. No one label says that, and the AT-SPI bridge hands
// each label over as a relation of its own, of which Orca presents only
// the first, in place of the box's name: every row's risk box would be
// just "Risk". Such a box is presented by its own name, "Target 1 risk".
Relations LabelRelations(const QWidget *w, QAccessible::Relation match) {
  Relations out;
  const int self = ControlIndex(w);
  if (self == layout::kControlCount) return out;
  int labels = 0;
  for (int other = 0; other < layout::kControlCount; ++other)
    labels += layout::IsLabelOf(other, self) ? 1 : 0;
  for (int other = 0; other < layout::kControlCount; ++other) {
    QAccessible::Relation relation{};
    if ((match & QAccessible::Label) && labels == 1 && layout::IsLabelOf(other, self))
      relation = QAccessible::Label;
    else if ((match & QAccessible::Labelled) && layout::IsLabelOf(self, other))
      relation = QAccessible::Labelled;
    else
      continue;
    auto *peer = w->window()->findChild<QWidget *>(
        Q(layout::kControls[static_cast<std::size_t>(other)].name));
    if (QAccessibleInterface *iface = peer ? QAccessible::queryAccessibleInterface(peer) : nullptr)
      out.append({iface, relation});
  }
  return out;
}

// A single-line text cut into pieces: characters (a surrogate pair is one),
// or words (runs of non-blanks) and the runs of blanks between them; for
// sentences, paragraphs and lines the whole text is one piece. Every
// answer is found by walking the text once, so no question can hang.
enum class Side { kBefore, kAt, kAfter };

QString Piece(const QString &text, int offset, QAccessible::TextBoundaryType type, Side side,
              int *start, int *end) {
  const int n = static_cast<int>(text.size());
  if (offset == -1) offset = n;  // the end, as Qt's text interfaces count
  if (offset < 0 || offset > n) {
    *start = *end = -1;
    return {};
  }
  const auto cut = [&](int from, int to) {
    *start = from;
    *end = to;
    return text.mid(from, to - from);
  };
  if (type != QAccessible::CharBoundary && type != QAccessible::WordBoundary) {
    if (side == Side::kAt) return cut(0, n);
    return side == Side::kBefore ? cut(0, 0) : cut(n, n);
  }

  const bool chars = type == QAccessible::CharBoundary;
  const auto blank = [&](int i) { return text[i].isSpace(); };
  // The end of the piece that starts at p < n, and the start of the piece
  // that ends at p > 0.
  const auto next = [&](int p) {
    if (chars)
      return p + (p + 1 < n && text[p].isHighSurrogate() && text[p + 1].isLowSurrogate() ? 2 : 1);
    int q = p + 1;
    while (q < n && blank(q) == blank(p)) ++q;
    return q;
  };
  const auto previous = [&](int p) {
    if (chars)
      return p - (p >= 2 && text[p - 1].isLowSurrogate() && text[p - 2].isHighSurrogate() ? 2 : 1);
    int q = p - 1;
    while (q > 0 && blank(q - 1) == blank(p - 1)) --q;
    return q;
  };

  // The piece at the offset is the one that holds it. At the end of the
  // text there is no character, and the word is the last one: the word
  // the caret has just passed.
  int from = n, to = n;
  if (offset < n) {
    from = previous(offset + 1);
    to = next(from);
  } else if (!chars && n > 0) {
    from = previous(n);
  }
  switch (side) {
    case Side::kAt:
      return cut(from, to);
    case Side::kBefore:
      return from > 0 ? cut(previous(from), from) : cut(0, 0);
    case Side::kAfter:
      return to < n ? cut(to, next(to)) : cut(n, n);
  }
  return {};
}

// A value box: one line of editable text, named by the table and labelled
// by its captions. Its text queries never go through Qt's boundary finder.
class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
 public:
  explicit BoxAccessible(QLineEdit *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->text();
    if (t == QAccessible::Name) return TableName(widget());
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString &text) override {
    if (t == QAccessible::Value) Box()->setText(text);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = Box()->isReadOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    return state;
  }
  Relations relations(QAccessible::Relation match) const override {
    return QAccessibleWidget::relations(match) + LabelRelations(widget(), match);
  }

  // QAccessibleTextInterface
  void selection(int index, int *start, int *end) const override {
    *start = *end = 0;
    if (index != 0) return;
    *start = Box()->selectionStart();
    *end = *start + static_cast<int>(Box()->selectedText().size());
  }
  int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Box()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Box()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Box()->cursorPosition(); }
  void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    if (start > end) return {};
    return Box()->text().mid(start, end - start);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                           int *end) const override {
    return Piece(Box()->text(), Offset(offset), type, Side::kBefore, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                       int *end) const override {
    return Piece(Box()->text(), Offset(offset), type, Side::kAt, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                          int *end) const override {
    return Piece(Box()->text(), Offset(offset), type, Side::kAfter, start, end);
  }
  int characterCount() const override { return static_cast<int>(Box()->text().size()); }
  // Where a character is drawn, as the box lays out a text that fits it:
  // left-aligned or centred inside its margins.
  QRect characterRect(int offset) const override {
    const QString all = Box()->text();
    if (offset < 0 || offset >= all.size()) return {};
    constexpr int kInnerMargin = 2;  // QLineEdit's own, inside the text margins
    const QFontMetrics metrics(Box()->font());
    const QRect inside = Box()->contentsRect().marginsRemoved(Box()->textMargins());
    const int width = metrics.horizontalAdvance(all);
    int x = inside.left() + kInnerMargin;
    if ((Box()->alignment() & Qt::AlignHCenter) && width < inside.width())
      x = inside.left() + (inside.width() - width) / 2;
    x += metrics.horizontalAdvance(all.left(offset));
    const QRect rect(x, inside.top() + (inside.height() - metrics.height()) / 2,
                     metrics.horizontalAdvance(all.mid(offset, 1)), metrics.height());
    return rect.translated(Box()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint &point) const override {
    return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
  }
  void scrollToSubstring(int start, int end) override {
    Box()->setCursorPosition(end);
    Box()->setCursorPosition(start);
  }
  // A box's text is all in one font and colour: one run, the whole text.
  QString attributes(int, int *start, int *end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  // QAccessibleEditableTextInterface: every edit sets the whole text, so
  // the box's change handler sees it as it sees a paste.
  void deleteText(int start, int end) override { Replace(start, end, {}); }
  void insertText(int offset, const QString &text) override { Replace(offset, offset, text); }
  void replaceText(int start, int end, const QString &text) override { Replace(start, end, text); }

 private:
  QLineEdit *Box() const { return static_cast<QLineEdit *>(widget()); }
  int Offset(int offset) const { return offset == -2 ? cursorPosition() : offset; }

  void Replace(int start, int end, const QString &text) {
    QString all = Box()->text();
    const int n = static_cast<int>(all.size());
    start = std::clamp(start, 0, n);
    end = end < 0 ? n : std::clamp(end, start, n);
    Box()->setText(all.replace(start, end - start, text));
  }
};

// A label of the window: a caption (static text that labels boxes), a
// button label (a push button whose one action is its click), the logo or
// the banner (pictures; the banner is pressed like a button). Which one it
// is is read off the widget on every question, since Qt may make the
// interface while the window is still building the widget.
class LabelAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
 public:
  explicit LabelAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ImageInterface && Picture())
      return static_cast<QAccessibleImageInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::Role role() const override {
    if (const layout::Control *c = ControlOf(widget()); c && c->kind == layout::Kind::kButton)
      return QAccessible::Button;
    return Picture() ? QAccessible::Graphic : QAccessible::StaticText;
  }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const QString name = TableName(widget());
    return name.isEmpty() ? Label()->text() : name;
  }
  Relations relations(QAccessible::Relation match) const override {
    return QAccessibleWidget::relations(match) + LabelRelations(widget(), match);
  }

  // A label that takes clicks is pressed by its click, while it shows.
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Pressable()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString &action) override {
    if (action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    if (!Pressable()) return;
    // After the assistive technology has its answer, as a mouse click
    // would come: the click may open a modal message box or end the
    // program.
    auto *label = static_cast<ClickLabel *>(Label());
    QMetaObject::invokeMethod(
        label,
        [label] {
          if (label->isVisibleTo(label->window())) emit label->clicked();
        },
        Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

  // QAccessibleImageInterface
  QString imageDescription() const override { return text(QAccessible::Name); }
  QSize imageSize() const override {
    return Picture() ? Label()->pixmap().deviceIndependentSize().toSize() : QSize();
  }
  QPoint imagePosition() const override { return Label()->mapToGlobal(QPoint(0, 0)); }

 private:
  QLabel *Label() const { return static_cast<QLabel *>(widget()); }
  bool Picture() const { return !Label()->pixmap().isNull(); }
  bool Pressable() const {
    return qobject_cast<ClickLabel *>(widget()) && widget()->isVisibleTo(widget()->window());
  }
};

// A frame: a grouping named by its caption, which follows the caption when
// it changes.
class FrameAccessible : public QAccessibleWidget {
 public:
  explicit FrameAccessible(QWidget *frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      if (auto *frame = qobject_cast<Frame *>(widget())) return frame->title();
    return QAccessibleWidget::text(t);
  }
};

// The window: a frame named by its title, "Vantrel".
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->windowTitle();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface *Factory(const QString &, QObject *object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto *w = static_cast<QWidget *>(object);
  if (!qobject_cast<Window *>(w->window())) return nullptr;  // message boxes stay Qt's
  if (w->isWindow()) return new WindowAccessible(w);
  if (auto *box = qobject_cast<QLineEdit *>(w)) return new BoxAccessible(box);
  if (auto *label = qobject_cast<QLabel *>(w)) return new LabelAccessible(label);
  if (qobject_cast<Frame *>(w)) return new FrameAccessible(w);
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() { QAccessible::installFactory(Factory); }

}  // namespace vantrel::qtview

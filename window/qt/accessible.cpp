#include "window/qt/accessible.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <QtMath>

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

// The control table of the window a widget is in, in the window's language.
const std::array<layout::Control, layout::kControlCount> &TableOf(const QWidget *w) {
  const auto *window = qobject_cast<const Window *>(w->window());
  return window ? window->Controls() : layout::kControls;
}

const layout::Control *ControlOf(const QWidget *w) {
  const int index = ControlIndex(w);
  return index == layout::kControlCount ? nullptr : &TableOf(w)[static_cast<std::size_t>(index)];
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
// So is a box whose one caption says less than its name: the caption
// "0.382" of "Retracement 0.382".
Relations LabelRelations(const QWidget *w, QAccessible::Relation match) {
  Relations out;
  const int self = ControlIndex(w);
  if (self == layout::kControlCount) return out;
  const auto &table = TableOf(w);
  int labels = 0;
  bool whole_name = false;
  for (int other = 0; other < layout::kControlCount; ++other) {
    if (!layout::IsLabelOf(other, self)) continue;
    ++labels;
    whole_name = table[static_cast<std::size_t>(other)].caption ==
                 table[static_cast<std::size_t>(self)].accessible;
  }
  for (int other = 0; other < layout::kControlCount; ++other) {
    QAccessible::Relation relation{};
    if ((match & QAccessible::Label) && labels == 1 && whole_name && layout::IsLabelOf(other, self))
      relation = QAccessible::Label;
    else if ((match & QAccessible::Labelled) && layout::IsLabelOf(self, other))
      relation = QAccessible::Labelled;
    else
      continue;
    auto *peer = w->window()->findChild<QWidget *>(Q(table[static_cast<std::size_t>(other)].name));
    if (QAccessibleInterface *iface = peer ? QAccessible::queryAccessibleInterface(peer) : nullptr)
      out.append({iface, relation});
  }
  return out;
}

// The value boxes a caption label names, on its line.
std::vector<QLineEdit *> BoxesOf(const QWidget *label) {
  std::vector<QLineEdit *> boxes;
  const int self = ControlIndex(label);
  for (int other = 0; other < layout::kControlCount; ++other)
    if (layout::IsLabelOf(self, other))
      if (auto *box = label->window()->findChild<QLineEdit *>(
              Q(TableOf(label)[static_cast<std::size_t>(other)].name)))
        boxes.push_back(box);
  return boxes;
}

// A caption beside its boxes is named by its text while one of them holds
// a text, and is unnamed while all are empty. Orca's flat review reads a
// line as its objects: an unnamed caption is left out, an empty box says
// its own name, and a filled box only its text. So a line says "Point A"
// when the box is empty and "Point A 1.2" when it is not, each once.
QString CaptionName(const QWidget *label) {
  const std::vector<QLineEdit *> boxes = BoxesOf(label);
  const bool empty = std::all_of(boxes.begin(), boxes.end(),
                                 [](const QLineEdit *box) { return box->text().isEmpty(); });
  return empty && !boxes.empty() ? QString() : static_cast<const QLabel *>(label)->text();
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
  const QChar *c = text.constData();
  const auto blank = [c](int i) { return c[i].isSpace(); };
  // The end of the piece that starts at p < n, and the start of the piece
  // that ends at p > 0.
  const auto next = [&](int p) {
    if (chars)
      return p + (p + 1 < n && c[p].isHighSurrogate() && c[p + 1].isLowSurrogate() ? 2 : 1);
    int q = p + 1;
    while (q < n && blank(q) == blank(p)) ++q;
    return q;
  };
  const auto previous = [&](int p) {
    if (chars)
      return p - (p >= 2 && c[p - 1].isLowSurrogate() && c[p - 2].isHighSurrogate() ? 2 : 1);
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
  explicit BoxAccessible(QLineEdit *box) : QAccessibleWidget(box, QAccessible::EditableText) {
    // Qt deletes the interface with the box, never before.
    QObject::connect(box, &QLineEdit::textChanged, box, [this] { fresh_ = false; });
  }

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->text();
    // Every box is named, whatever labels it: a screen reader that reviews
    // the window reads an empty box by its name, and its caption is
    // unnamed meanwhile (CaptionName), so the name is said once.
    if (t == QAccessible::Name) return TableName(widget());
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString &text) override {
    if (t == QAccessible::Value) Replace(0, -1, text);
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
  // left-aligned or centred inside its margins. The box's text is laid out
  // once, into the left edge of every character, and that layout answers
  // every question until the text, the font or the box changes: a screen
  // reader asks for the extents of a range one character at a time.
  QRect characterRect(int offset) const override {
    const Layout &layout = fresh_ ? layout_ : TextLayout();
    if (offset < 0 || offset >= static_cast<int>(layout.edges.size()) - 1) return {};
    const int *edge = layout.edges.data() + offset;
    return QRect(layout.origin.x() + edge[0], layout.origin.y(), edge[1] - edge[0], layout.height);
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

  // QAccessibleEditableTextInterface: every edit a screen reader makes
  // (set the text, insert, delete, paste the clipboard at an offset) comes
  // in as a paste does, through the box's paste rule.
  void deleteText(int start, int end) override { Replace(start, end, {}); }
  void insertText(int offset, const QString &text) override { Replace(offset, offset, text); }
  void replaceText(int start, int end, const QString &text) override { Replace(start, end, text); }

 private:
  // The left edge of each character of the text and the right edge of the
  // last, from the text's start; where the first character's line starts
  // on the screen, and the line's height.
  struct Layout {
    QString text;
    QFont font;
    QRect geometry;
    QPoint origin;
    int height = 0;
    std::vector<int> edges;  // rounded to pixels, as the box draws
  };

  const Layout &TextLayout() const {
    // The layout holds until the text changes or the program goes back to
    // its event loop, where the box may move or change its font: the many
    // questions of one request from a screen reader share one layout.
    if (fresh_) return layout_;
    fresh_ = true;
    const QLineEdit *box = Box();
    QTimer::singleShot(0, box, [this] { fresh_ = false; });
    const QString text = box->text();
    const QRect geometry(box->mapToGlobal(QPoint(0, 0)), box->size());
    if (layout_.edges.empty() || text != layout_.text || box->font() != layout_.font ||
        geometry != layout_.geometry) {
      constexpr int kInnerMargin = 2;  // QLineEdit's own, inside the text margins
      const QFontMetricsF metrics(box->font());
      const auto n = static_cast<std::size_t>(text.size());
      std::vector<int> edges(n + 1);
      // Each Latin-1 character measured once: a price repeats ten digits.
      std::array<qreal, 256> latin1;
      latin1.fill(-1);
      const QChar *c = text.constData();
      qreal right = 0;
      for (std::size_t i = 0; i < n; ++i) {
        // A surrogate pair is one character, drawn at its first half; the
        // second half has no width of its own.
        if (i + 1 < n && c[i].isHighSurrogate() && c[i + 1].isLowSurrogate()) {
          right += metrics.horizontalAdvance(QString(c + i, 2));
          edges[i + 1] = qRound(right);
          ++i;
        } else if (c[i].unicode() < latin1.size()) {
          qreal &width = latin1[c[i].unicode()];
          if (width < 0) width = metrics.horizontalAdvance(c[i]);
          right += width;
        } else {
          right += metrics.horizontalAdvance(c[i]);
        }
        edges[i + 1] = qRound(right);
      }
      const QRect inside = box->contentsRect().marginsRemoved(box->textMargins());
      const int width = edges.back();
      int x = inside.left() + kInnerMargin;
      if ((box->alignment() & Qt::AlignHCenter) && width < inside.width())
        x = inside.left() + (inside.width() - width) / 2;
      const int height = qCeil(metrics.height());
      layout_ = {
          text,     box->font(),
          geometry, geometry.topLeft() + QPoint(x, inside.top() + (inside.height() - height) / 2),
          height,   std::move(edges)};
    }
    return layout_;
  }

  QLineEdit *Box() const { return static_cast<QLineEdit *>(widget()); }
  int Offset(int offset) const { return offset == -2 ? cursorPosition() : offset; }

  mutable Layout layout_;
  mutable bool fresh_ = false;

  void Replace(int start, int end, const QString &text) {
    const int n = static_cast<int>(Box()->text().size());
    start = std::clamp(start, 0, n);
    end = end < 0 ? n : std::clamp(end, start, n);
    if (auto *box = qobject_cast<ValueBox *>(widget())) box->askPaste(text, start, end);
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
    if (type == QAccessible::ImageInterface && role() == QAccessible::Graphic)
      return static_cast<QAccessibleImageInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The banner is pressed like the button labels, and is one to a screen
  // reader; the logo is a picture.
  QAccessible::Role role() const override {
    if (const layout::Control *c = ControlOf(widget());
        c && (c->kind == layout::Kind::kButton || c->kind == layout::Kind::kPicture))
      return QAccessible::Button;
    return Picture() ? QAccessible::Graphic : QAccessible::StaticText;
  }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    if (const layout::Control *c = ControlOf(widget()); c && c->kind == layout::Kind::kCaption)
      return CaptionName(widget());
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

  // The outer frame's caption is the mode, which the window's name says
  // already: a section, which a screen reader does not say again as the
  // focus moves into it.
  QAccessible::Role role() const override {
    return ControlIndex(widget()) == layout::kFr2 ? QAccessible::Section : QAccessible::Grouping;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      if (auto *frame = qobject_cast<Frame *>(widget())) return frame->title();
    return QAccessibleWidget::text(t);
  }
};

// The window: a frame named by its title and the mode it shows, the outer
// frame's caption ("Vantrel, 4 Decimal Places"), which a screen reader
// tells whenever asked for the window's title; described by the mode.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      return widget()->windowTitle() + QStringLiteral(", ") + text(QAccessible::Description);
    if (t == QAccessible::Description) {
      const auto *fr2 = widget()->findChild<Frame *>(Q(TableOf(widget())[layout::kFr2].name));
      return fr2 ? fr2->title() : QString();
    }
    return QAccessibleWidget::text(t);
  }
};

constexpr auto kAnnouncer = "announcer";

// While a value box takes or loses the focus, Qt tells of its
// select-on-focus (or of the selection going) before the focus itself, and
// a screen reader reads those first: "Text unselected.", the value, then
// the name and the value again. Those events are held back; the focus
// event that follows says it all. So are those of a selection that the
// program's own assignment of a text replaced: the new text is told.
int quiet_selection = 0;

void UpdateHandler(QAccessibleEvent *event) {
  if (quiet_selection && (event->type() == QAccessible::TextSelectionChanged ||
                          event->type() == QAccessible::TextCaretMoved))
    return;
  // Qt's own handling, the platform bridge, is what runs without a handler.
  const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(installed);
}

class FocusMoves : public QObject {
 public:
  bool eventFilter(QObject *object, QEvent *event) override {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    auto *box = qobject_cast<QLineEdit *>(object);
    if (!box || !qobject_cast<Window *>(box->window())) return false;
    ++quiet_selection;
    // The box's own handling, filters done: this one is the only one.
    static_cast<QObject *>(box)->event(event);
    --quiet_selection;
    return true;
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
  if (w->objectName() == QLatin1String(kAnnouncer))
    return new QAccessibleWidget(w, QAccessible::Notification);
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
  QAccessible::installUpdateHandler(UpdateHandler);
  static FocusMoves focus_moves;
  qApp->installEventFilter(&focus_moves);
}

namespace {

// Sends an AT-SPI object event for a widget, as Qt's bridge sends its own:
// on the bridge's connection, from the widget's object, with the
// application's root as the event's host. Nothing when no screen reader
// is on.
void SendObjectEvent(QWidget *w, const QString &member, const QString &type, int detail1,
                     const QVariant &data) {
  QDBusConnection bus(QStringLiteral("a11y"));  // the bridge's, named so by Qt
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
  if (!bus.isConnected() || !iface) return;
  const QString path =
      QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
  QDBusMessage signal =
      QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
  QDBusArgument host;
  host.beginStructure();
  host << bus.baseService() << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
  host.endStructure();
  signal << type << detail1 << 0 << QVariant::fromValue(QDBusVariant(data))
         << QVariant::fromValue(host);
  bus.send(signal);
}

}  // namespace

void SetBoxText(QLineEdit *box, const QString &text) {
  ++quiet_selection;
  box->setText(text);
  --quiet_selection;
}

void BoxTextChanged(QLineEdit *box) {
  if (!QAccessible::isActive()) return;
  const int self = ControlIndex(box);
  for (int other = 0; other < layout::kControlCount; ++other) {
    const layout::Control &c = TableOf(box)[static_cast<std::size_t>(other)];
    if (c.kind != layout::Kind::kCaption || !layout::IsLabelOf(other, self)) continue;
    if (auto *label = box->window()->findChild<QLabel *>(Q(c.name))) {
      QAccessibleEvent named(label, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&named);
    }
  }
}

void VisibilityChanged(QWidget *w) {
  SendObjectEvent(w, QStringLiteral("StateChanged"), QStringLiteral("visible"),
                  w->isVisible() ? 1 : 0, 0);
}

void ModeChanged(QWidget *w) {
  // Qt's own event carries no text, and a client's cache keeps the old one.
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
  if (!iface) return;
  SendObjectEvent(w, QStringLiteral("PropertyChange"), QStringLiteral("accessible-description"), 0,
                  iface->text(QAccessible::Description));
  // Qt's own event is enough for the name, which clients ask for again.
  QAccessibleEvent named(w, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
}

void Announce(QWidget *window, const QString &message) {
  auto *announcer =
      window->findChild<QWidget *>(QLatin1String(kAnnouncer), Qt::FindDirectChildrenOnly);
  if (!announcer) {
    announcer = new QWidget(window);
    announcer->setObjectName(QLatin1String(kAnnouncer));
    announcer->hide();
  }
  announcer->setAccessibleName(message);
  QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace vantrel::qtview

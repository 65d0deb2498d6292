#include "window/qt/window.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "window/colours.h"
#include "window/qt/accessible.h"
#include "window/qt/controls.h"
#include "window/qt/olecolor.h"

#include "res/pixels.h"

namespace vantrel::qtview {

namespace {

using layout::Kind;
using layout::Px;

// The first face of each list that is installed is asked for by itself: a
// family the font database lacks makes Qt query the desktop's fallbacks for
// it, once per font, which costs more at start-up than all the rest of the
// fonts.
QStringList InstalledFace(layout::Face face) {
  static const std::array<QStringList, 2> faces = [] {
    const QStringList installed = QFontDatabase::families();
    const auto first = [&](layout::Face f) -> QStringList {
      QStringList wanted;
      for (std::string_view name : layout::Faces(f)) wanted << Q(name);
      for (const QString &name : wanted)
        if (installed.contains(name, Qt::CaseInsensitive)) return {name};
      return wanted;  // none installed: let Qt find the nearest
    };
    return std::array<QStringList, 2>{first(layout::Face::kMsSansSerif),
                                      first(layout::Face::kArial)};
  }();
  return faces[face == layout::Face::kArial ? 1 : 0];
}

QFont Font(const layout::Font &wanted) {
  QFont font;
  font.setFamilies(InstalledFace(wanted.face));
  font.setPointSizeF(wanted.points);
  font.setBold(wanted.bold);
  return font;
}

// A palette with these plain colours in these roles, the rest inherited.
using Colours = std::vector<std::pair<QPalette::ColorRole, OleColor>>;
QPalette Palette(const Colours &colours) {
  QPalette palette;
  for (const auto &[role, colour] : colours) palette.setColor(role, ToQColor(colour, palette));
  return palette;
}

// The fonts and palettes of the controls, each made once and shared by the
// controls that have the same.
class Styles {
 public:
  const QFont &FontOf(const layout::Font &wanted) {
    const auto key = std::make_tuple(wanted.face, wanted.points, wanted.bold);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) it = fonts_.emplace(key, Font(wanted)).first;
    return it->second;
  }

  const QPalette &PaletteOf(const Colours &colours) {
    auto it = palettes_.find(colours);
    if (it == palettes_.end()) it = palettes_.emplace(colours, Palette(colours)).first;
    return it->second;
  }

 private:
  std::map<std::tuple<layout::Face, double, bool>, QFont> fonts_;
  std::map<Colours, QPalette> palettes_;
};

// The pictures are compiled in as pixels: a QImage over them decodes
// nothing and loads no image plugin.
QImage Pixels(const pictures::Image &image) {
  return QImage(reinterpret_cast<const uchar *>(image.pixels), image.width, image.height,
                qsizetype{image.width} * 4, QImage::Format_ARGB32_Premultiplied);
}

// A message box repaints itself every kFirstPaintTick ms for its first
// kFirstPaintTicks ticks (ShowMessage).
constexpr int kFirstPaintTick = 40;
constexpr int kFirstPaintTicks = 50;

// A picture for a screen of `ratio` device pixels to a pixel, the same size
// in pixels at every ratio: the 1x one below layout::kTwicePicturesFrom, else the 2x one,
// scaled smoothly to the ratio where it is not 2.
QPixmap Picture(const pictures::Image &once, const pictures::Image &twice, qreal ratio) {
  if (ratio < layout::kTwicePicturesFrom) return QPixmap::fromImage(Pixels(once));
  QImage image = Pixels(twice);
  if (ratio != 2)
    image = image.scaled(qRound(once.width * ratio), qRound(once.height * ratio),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

// The pointing hand, as large as the pictures at the same ratio. X takes
// the hot spot in the image's own pixels: the fingertip of the hand drawn,
// scaled with it.
QCursor Hand(qreal ratio) {
  const pictures::Cursor once = pictures::Hand(32), twice = pictures::Hand(64);
  const pictures::Cursor &drawn = ratio < layout::kTwicePicturesFrom ? once : twice;
  const qreal scale = ratio < layout::kTwicePicturesFrom ? 1 : ratio / 2;
  const auto scaled = [scale](int hot) { return static_cast<int>((hot + 0.5) * scale); };
  return QCursor(Picture(once.image, twice.image, ratio), scaled(drawn.hot_x), scaled(drawn.hot_y));
}

// The desktop's system colours, as the application's palette has them.
colours::Scheme DesktopScheme() {
  return colours::Scheme([palette = QPalette()](int index) {
    return ToOleColor(ToQColor(colours::SystemColor(index), palette));
  });
}

// Qt's own title bar on Wayland (where the compositor draws none) centres
// the title between the window icon at its left and three buttons at its
// right (78 pixels of them and their margins), in a 14-pixel font, and
// cuts off what does not fit. A message box is made wide enough for its
// whole title there; elsewhere the desktop's title bar fits itself.
class MessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent *event) override {
    QMessageBox::showEvent(event);  // sizes the box to its text
    if (QGuiApplication::platformName() != QLatin1String("wayland")) return;
    QFont font = QApplication::font();
    font.setPixelSize(14);
    constexpr int kSides = 2 * 80;  // the buttons' side, mirrored: the title is centred
    const int extra = QFontMetrics(font).horizontalAdvance(windowTitle()) + kSides - width();
    auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (extra <= 0 || !label) return;
    // A wider text makes the box size itself wider, now, before it shows.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + extra);
    QEvent relayout(QEvent::LayoutRequest);
    QMessageBox::event(&relayout);
  }
};

Qt::Alignment LabelAlignment(layout::Align align) {
  return (align == layout::Align::kCenter ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
}

}  // namespace

Window::Window(shell::DesktopShell &shell, shell::FolderPath probe_folder,
               const texts::Catalogue &texts, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      texts_(texts),
      table_(layout::Controls(texts)),
      translator_(texts),
      form_(*this, shell, std::move(probe_folder), texts),
      scheme_(DesktopScheme()) {
  InstallAccessibleFactory();
  const auto &window = layout::kWindow;
  setObjectName(Q(window.name));
  setWindowTitle(Q(texts_[texts::Text::kWindowCaption]));
  setWindowIcon(QIcon(QPixmap::fromImage(Pixels(pictures::WindowIcon()))));
  // The program's font is the window's: the message boxes show it too, as
  // they did on the desktop this window was laid out for, and no font the
  // window never shows is loaded at start-up.
  QApplication::setFont(Font(window.font));
  setFont(Font(window.font));
  setAutoFillBackground(true);
  setGeometry(Px(window.left), Px(window.top), Px(window.width), Px(window.height));

  BuildControls();
  Colour();
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { form_.TimerElapsed(); });
  QCoreApplication::instance()->installEventFilter(this);

  form_.Load();
  controls_[layout::kFirstFocus]->setFocus();
}

void Window::BuildControls() {
  QHash<QString, QWidget *> by_name{{objectName(), this}};
  Styles styles;
  std::vector<std::pair<int, QWidget *>> tab_stops;

  for (int index = 0; index < layout::kControlCount; ++index) {
    const layout::Control &c = table_[static_cast<std::size_t>(index)];
    QWidget *container = by_name.value(Q(c.container));
    QWidget *w = nullptr;
    switch (c.kind) {
      case Kind::kFrame: {
        auto *frame = new Frame(Q(c.caption), container);
        frame->setAutoFillBackground(true);
        w = frame;
        break;
      }
      case Kind::kCaption:
      case Kind::kHeader: {
        auto *label = new QLabel(Q(c.caption), container);
        label->setAutoFillBackground(true);
        label->setAlignment(LabelAlignment(c.align));
        w = label;
        break;
      }
      case Kind::kButton: {
        auto *button = new ClickLabel(Q(c.caption), container);
        button->setAutoFillBackground(true);
        button->setAlignment(Qt::AlignCenter);
        button->setWordWrap(c.wraps);
        if (c.border) button->setFlatBorder();  // in its text colour, as Scheme::Border has it
        connect(button, &ClickLabel::clicked, this, [this, index] { form_.Clicked(index); });
        w = button;
        break;
      }
      case Kind::kValue:
      case Kind::kVerdict: {
        auto *box = new ValueBox(container);
        boxes_[static_cast<std::size_t>(c.box)] = box;
        box->setAccessibleName(Q(c.accessible));
        box->setAlignment(c.align == layout::Align::kCenter ? Qt::AlignCenter
                                                            : Qt::AlignLeft | Qt::AlignVCenter);
        back_[static_cast<std::size_t>(c.box)] = c.back;
        connect(box, &QLineEdit::textChanged, this, [this, box, b = c.box] {
          BoxTextChanged(box);  // to a screen reader
          form_.Changed(b);
        });
        connect(box, &ValueBox::pasteAsked, this,
                [this, box, b = c.box](const QString &text, int start, int end) {
                  Paste(box, b, text, start, end);
                });
        w = box;
        break;
      }
      case Kind::kImage: {
        auto *image = new QLabel(container);
        image->setPixmap(Picture(pictures::Logo(1), pictures::Logo(2), devicePixelRatio()));
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = image;
        break;
      }
      case Kind::kPicture: {
        auto *picture = new ClickLabel(container);
        picture->setPixmap(
            Picture(pictures::Banner(1, texts_), pictures::Banner(2, texts_), devicePixelRatio()));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setAutoFillBackground(true);
        picture->setFocusPolicy(Qt::StrongFocus);
        picture->setAccessibleName(Q(c.accessible));
        connect(picture, &ClickLabel::clicked, this, [this, index] { form_.Clicked(index); });
        w = picture;
        break;
      }
    }
    // The pictures show the window's font, as every control without one.
    if (c.kind != Kind::kImage && c.kind != Kind::kPicture) w->setFont(styles.FontOf(c.font));
    // A value box has Qt's text pointer of its own, the rest the arrow.
    if (c.pointer == layout::Pointer::kHand) w->setCursor(Hand(devicePixelRatio()));
    w->setObjectName(Q(c.name));
    w->setGeometry(Px(c.left), Px(c.top), Px(c.width), Px(c.height));
    if (!c.visible) w->hide();
    by_name.insert(w->objectName(), w);
    controls_[static_cast<std::size_t>(index)] = w;
    if (c.tab != layout::kNoTab && w->focusPolicy() & Qt::TabFocus)
      tab_stops.emplace_back(c.tab, w);
  }

  std::sort(tab_stops.begin(), tab_stops.end());
  for (std::size_t i = 1; i < tab_stops.size(); ++i)
    setTabOrder(tab_stops[i - 1].second, tab_stops[i].second);
}

void Window::Paste(ValueBox *box, int b, const QString &text, int start, int end) {
  // The first line of the text, in place of those characters, if the
  // form's paste rule takes the text it leaves.
  const QString line = Q(FrmVantrel::PastedLine(text.toStdString()));
  const QString before = box->text();
  start = std::clamp(start, 0, static_cast<int>(before.size()));
  end = std::clamp(end, start, static_cast<int>(before.size()));
  if (line.isEmpty() && start == end) return;  // nothing comes in and nothing goes
  const QString after = QString(before).replace(start, end - start, line);
  if (!form_.TakesPaste(b, after.toStdString())) return;
  // As the box's own edits go: undone by its Undo.
  if (end > start)
    box->setSelection(start, end - start);
  else
    box->setCursorPosition(start);
  box->insert(line);
}

bool Window::eventFilter(QObject *watched, QEvent *event) {
  // The application hears of a new desktop palette; a top-level window does not.
  if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
    Colour();
  return QWidget::eventFilter(watched, event);
}

void Window::Colour() {
  scheme_ = DesktopScheme();
  Styles styles;
  const auto colour = [this, &styles](QWidget *w, OleColor back, OleColor text) {
    w->setPalette(styles.PaletteOf({{QPalette::Window, scheme_.Resolve(back)},
                                    {QPalette::WindowText, scheme_.Text(text, back)}}));
  };
  colour(this, layout::kWindow.back, layout::kWindow.text);
  for (int index = 0; index < layout::kControlCount; ++index) {
    const layout::Control &c = table_[static_cast<std::size_t>(index)];
    if (c.box != layout::kNoBox)
      ColourBox(c.box);
    else if (c.kind != Kind::kImage)
      colour(controls_[static_cast<std::size_t>(index)], c.back, c.text);
  }
}

void Window::ColourBox(int box) {
  const layout::Control &c =
      table_[static_cast<std::size_t>(layout::kBoxControls[static_cast<std::size_t>(box)])];
  const OleColor back = back_[static_cast<std::size_t>(box)];
  boxes_[static_cast<std::size_t>(box)]->setPalette(
      Palette({{QPalette::Base, scheme_.Resolve(back)},
               {QPalette::Text, scheme_.Text(c.text, back)},
               {QPalette::Window, kWhite},  // the border
               {QPalette::WindowText, scheme_.Border(c)}}));
}

std::string Window::Text(int box) const {
  return boxes_[static_cast<std::size_t>(box)]->text().toStdString();
}

void Window::SetText(int box, const std::string &text) {
  SetBoxText(boxes_[static_cast<std::size_t>(box)], QString::fromStdString(text));
}

void Window::SetBackColor(int box, OleColor color) {
  back_[static_cast<std::size_t>(box)] = color;
  ColourBox(box);
}

void Window::SetVisible(int control, bool visible) {
  QWidget *w = controls_[static_cast<std::size_t>(control)];
  w->setVisible(visible);
  VisibilityChanged(w);
}

void Window::SetFrameCaption(layout::FrameIndex frame, std::string_view caption) {
  static_cast<Frame *>(controls_[static_cast<std::size_t>(frame.index)])->setTitle(Q(caption));
  if (frame.index == layout::kFr2) ModeChanged(this);  // to a screen reader
}

void Window::ShowMessage(std::string_view text, std::string_view title, Icon icon) {
  // A title bar with the title and a close button: no minimise or maximise.
  MessageBox box(
      icon == Icon::kWarning ? QMessageBox::Warning : QMessageBox::NoIcon, Q(title), Q(text),
      QMessageBox::Ok, this,
      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The icon, to a screen reader.
  if (icon == Icon::kWarning)
    box.setAccessibleName(Q(texts::Fill(texts_[texts::Text::kQtWarning], {title})));
  // The box paints itself whole as soon as the window system reports it
  // exposed, and again on every tick of its first moments on the screen:
  // its first paint does not hang on one expose event being handled in
  // time. (On a busy X server a box could stay black until it was moved.)
  QTimer repaint;
  repaint.setInterval(kFirstPaintTick);
  int ticks = 0;
  connect(&repaint, &QTimer::timeout, &box, [&] {
    if (const QWindow *w = box.windowHandle(); w && w->isExposed()) box.repaint();
    if (++ticks == kFirstPaintTicks) repaint.stop();
  });
  repaint.start();
  // The focus goes back where it was, as the box closes: without a window
  // manager, nothing else gives it back.
  const QPointer<QWidget> focus = QApplication::focusWidget();
  box.exec();
  activateWindow();
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

std::uintptr_t Window::NativeHandle() const { return static_cast<std::uintptr_t>(winId()); }

void Window::Unload() { close(); }

void Window::Announce(std::string_view message) { qtview::Announce(this, Q(message)); }

bool Window::StartTimer(int ms) {
  timer_.start(ms);  // again, from now
  return true;
}

}  // namespace vantrel::qtview

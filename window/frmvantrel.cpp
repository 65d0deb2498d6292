#include "window/frmvantrel.h"

#include <algorithm>
#include <vector>

#include <QCursor>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QPixmap>

#include "arith/numtext.h"
#include "shell/browsercheck.h"
#include "window/controls.h"
#include "window/olecolor.h"

#include "res/pictures.h"

namespace vantrel {

namespace {

// The layout is made in twips for a 96 dpi screen: 15 twips to a pixel.
constexpr int Px(int twips) { return twips / 15; }

enum class Kind { kFrame, kCaption, kHeader, kButton, kValue, kVerdict, kImage, kPicture };

struct Control {
  const char *name;
  Kind kind;
  const char *container;
  const char *caption;
  int left, top, width, height;  // twips, from the container's outer top-left
  int tab;                       // Tab position; -1 for none
};

// Every control of the window, parents before their children.
constexpr Control kControls[] = {
    {"fr2", Kind::kFrame, "frmVantrel", "2 Decimal Places", 120, 120, 5055, 6255, 3},
    {"Image1", Kind::kImage, "fr2", "", 240, 240, 1050, 1260, -1},
    {"lblClear", Kind::kButton, "fr2", "Clear", 2280, 360, 1455, 255, 43},
    {"lblCal", Kind::kButton, "fr2", "Calculate", 2280, 840, 1455, 255, 44},
    {"lbl2", Kind::kButton, "fr2", "Switch to 2 Decimal Places", 120, 1680, 1455, 495, 41},
    {"lbl4", Kind::kButton, "fr2", "Switch to 4 Decimal Places", 120, 1680, 1455, 495, 40},
    {"lblClose", Kind::kButton, "fr2", "Close", 120, 2400, 1455, 255, 42},
    {"Frame1", Kind::kFrame, "fr2", "Chart Points", 2280, 1200, 1935, 1455, 4},
    {"Label4", Kind::kCaption, "Frame1", "Point A", 120, 360, 735, 255, 5},
    {"txtPA", Kind::kValue, "Frame1", "", 840, 360, 855, 285, 0},
    {"Label6", Kind::kCaption, "Frame1", "Point B", 120, 720, 735, 255, 7},
    {"txtPB", Kind::kValue, "Frame1", "", 840, 720, 855, 285, 1},
    {"Label5", Kind::kCaption, "Frame1", "Point C", 120, 1080, 735, 255, 6},
    {"txtPC", Kind::kValue, "Frame1", "", 840, 1080, 855, 285, 2},
    {"Frame2", Kind::kFrame, "fr2", "Retracement Levels", 120, 2880, 1935, 1455, 8},
    {"Label9", Kind::kCaption, "Frame2", "0.382", 120, 360, 735, 255, 12},
    {"txttrace1", Kind::kValue, "Frame2", "", 840, 360, 855, 285, 9},
    {"Label7", Kind::kCaption, "Frame2", "0.618", 120, 720, 735, 255, 11},
    {"txtTrace2", Kind::kValue, "Frame2", "", 840, 720, 855, 285, 10},
    {"Frame3", Kind::kFrame, "fr2", "Targets", 2280, 2880, 1935, 1455, 13},
    {"Label11", Kind::kCaption, "Frame3", "Target 1", 120, 360, 735, 255, 19},
    {"txtTarget1", Kind::kValue, "Frame3", "", 840, 360, 855, 285, 14},
    {"Label8", Kind::kCaption, "Frame3", "Target 2", 120, 720, 735, 255, 17},
    {"txtTarget2", Kind::kValue, "Frame3", "", 840, 720, 855, 285, 16},
    {"Label10", Kind::kCaption, "Frame3", "Target 3", 120, 1080, 735, 255, 18},
    {"txtTarget3", Kind::kValue, "Frame3", "", 840, 1080, 855, 285, 15},
    {"Frame4", Kind::kFrame, "fr2", "Potential Returns", 120, 4440, 4815, 1695, 20},
    {"Label15", Kind::kHeader, "Frame4", "Risk", 840, 360, 855, 255, 36},
    {"Label16", Kind::kHeader, "Frame4", "Reward", 1680, 360, 855, 255, 37},
    {"Label17", Kind::kHeader, "Frame4", "Ratio", 2520, 360, 855, 255, 38},
    {"Label18", Kind::kHeader, "Frame4", "Trade/No Trade", 3360, 360, 1335, 255, 39},
    {"Label12", Kind::kCaption, "Frame4", "Target 1", 120, 600, 735, 255, 24},
    {"txtRisk1", Kind::kValue, "Frame4", "", 840, 600, 855, 285, 23},
    {"txtRew1", Kind::kValue, "Frame4", "", 1680, 600, 855, 285, 27},
    {"txtRatio1", Kind::kValue, "Frame4", "", 2520, 600, 855, 285, 30},
    {"txtYN1", Kind::kVerdict, "Frame4", "", 3360, 600, 1335, 285, 33},
    {"Label14", Kind::kCaption, "Frame4", "Target 2", 120, 960, 735, 255, 26},
    {"txtRisk2", Kind::kValue, "Frame4", "", 840, 960, 855, 285, 21},
    {"txtRew2", Kind::kValue, "Frame4", "", 1680, 960, 855, 285, 29},
    {"txtRatio2", Kind::kValue, "Frame4", "", 2520, 960, 855, 285, 32},
    {"txtYN2", Kind::kVerdict, "Frame4", "", 3360, 960, 1335, 285, 35},
    {"Label13", Kind::kCaption, "Frame4", "Target 3", 120, 1320, 735, 255, 25},
    {"txtRisk3", Kind::kValue, "Frame4", "", 840, 1320, 855, 285, 22},
    {"txtRew3", Kind::kValue, "Frame4", "", 1680, 1320, 855, 285, 28},
    {"txtRatio3", Kind::kValue, "Frame4", "", 2520, 1320, 855, 285, 31},
    {"txtYN3", Kind::kVerdict, "Frame4", "", 3360, 1320, 1335, 285, 34},
    {"Picture1", Kind::kPicture, "frmVantrel", "", 120, 6480, 5055, 735, 45},
};

// The value boxes in their fixed order, with the names a screen reader says.
constexpr struct {
  const char *name;
  const char *accessible;
} kBoxes[kBoxCount] = {
    {"txtPA", "Point A"},
    {"txtPB", "Point B"},
    {"txtPC", "Point C"},
    {"txttrace1", "Retracement 0.382"},
    {"txtTrace2", "Retracement 0.618"},
    {"txtTarget1", "Target 1"},
    {"txtTarget2", "Target 2"},
    {"txtTarget3", "Target 3"},
    {"txtRisk1", "Target 1 risk"},
    {"txtRisk2", "Target 2 risk"},
    {"txtRisk3", "Target 3 risk"},
    {"txtRew1", "Target 1 reward"},
    {"txtRew2", "Target 2 reward"},
    {"txtRew3", "Target 3 reward"},
    {"txtRatio1", "Target 1 ratio"},
    {"txtRatio2", "Target 2 ratio"},
    {"txtRatio3", "Target 3 ratio"},
    {"txtYN1", "Target 1 verdict"},
    {"txtYN2", "Target 2 verdict"},
    {"txtYN3", "Target 3 verdict"},
};

// The Windows faces first, then metric-compatible ones where they are missing.
// The first of them that is installed is asked for by itself: a family the
// font database lacks makes Qt query the desktop's fallbacks for it, once
// per font, which costs more at start-up than all the rest of the fonts.
struct Faces {
  QStringList arial, sans_serif;
};

const Faces &InstalledFaces() {
  static const Faces faces = [] {
    const QStringList installed = QFontDatabase::families();
    const auto first = [&](const QStringList &wanted) -> QStringList {
      for (const QString &face : wanted)
        if (installed.contains(face, Qt::CaseInsensitive)) return {face};
      return wanted;  // none installed: let Qt find the nearest
    };
    return Faces{first({"Arial", "Liberation Sans", "Arimo"}),
                 first({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo"})};
  }();
  return faces;
}

QFont Font(const char *family, double points, bool bold) {
  const Faces &faces = InstalledFaces();
  QFont font;
  font.setFamilies(qstrcmp(family, "Arial") == 0 ? faces.arial : faces.sans_serif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Sets the back and text colours of a control, in the palette roles its
// kind paints with.
void Colour(QWidget *w, QPalette::ColorRole back_role, OleColor back, QPalette::ColorRole text_role,
            OleColor text) {
  const QPalette desktop = QPalette();
  QPalette palette = w->palette();
  palette.setColor(back_role, ToQColor(back, desktop));
  palette.setColor(text_role, ToQColor(text, desktop));
  w->setPalette(palette);
}

}  // namespace

FrmVantrel::FrmVantrel(shell::DesktopShell &shell, std::filesystem::path probe_folder,
                       QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      shell_(shell),
      probe_folder_(std::move(probe_folder)) {
  setObjectName("frmVantrel");
  setWindowTitle("Vantrel");
  setWindowIcon(QIcon(pictures::WindowIcon()));
  setFont(Font("MS Sans Serif", 8.25, false));
  setAutoFillBackground(true);
  Colour(this, QPalette::Window, kWhite, QPalette::WindowText, kBlack);
  setGeometry(Px(405), Px(465), Px(5250), Px(7170));

  BuildControls();

  connect(buttons_.lblCal, &ClickLabel::clicked, this, &FrmVantrel::CalculateClick);
  connect(buttons_.lblClear, &ClickLabel::clicked, this, &FrmVantrel::ClearValues);
  connect(buttons_.lblClose, &ClickLabel::clicked, this, &QWidget::close);
  connect(buttons_.lbl2, &ClickLabel::clicked, this, [this] { SwitchMode(kMask2); });
  connect(buttons_.lbl4, &ClickLabel::clicked, this, [this] { SwitchMode(kMask4); });
  connect(Picture1, &ClickLabel::clicked, this,
          [this] { GoToInternet(this, PageUrl(), shell::kShowNormal); });
  for (int box : {kPA, kPB, kPC})
    connect(boxes_[box], &QLineEdit::textChanged, this,
            [this, w = boxes_[box]] { ApplyPointRule(w); });

  Load();
  boxes_[kPA]->setFocus();
}

void FrmVantrel::BuildControls() {
  QHash<QString, QWidget *> by_name{{"frmVantrel", this}};
  std::vector<std::pair<int, QWidget *>> tab_stops;

  for (const Control &c : kControls) {
    QWidget *container = by_name.value(c.container);
    QWidget *w = nullptr;
    switch (c.kind) {
      case Kind::kFrame: {
        auto *frame = new Frame(c.caption, container);
        const bool outer = container == this;
        frame->setFont(Font(outer ? "Arial" : "MS Sans Serif", 8.25, true));
        frame->setAutoFillBackground(true);
        Colour(frame, QPalette::Window, kWhite, QPalette::WindowText, outer ? kLightBlue : kBlue);
        w = frame;
        break;
      }
      case Kind::kCaption:
      case Kind::kHeader: {
        auto *label = new QLabel(c.caption, container);
        label->setFont(Font("Arial", 8.25, true));
        label->setAutoFillBackground(true);
        const bool header = c.kind == Kind::kHeader;
        label->setAlignment(header ? Qt::AlignHCenter | Qt::AlignTop
                                   : Qt::AlignLeft | Qt::AlignTop);
        // Row captions keep a label's default text colour, the button text.
        Colour(label, QPalette::Window, kWhite, QPalette::WindowText,
               header ? kBlue : kSysButtonText);
        w = label;
        break;
      }
      case Kind::kButton: {
        auto *button = new ClickLabel(c.caption, container);
        const bool small = c.height > 255;  // the two switches
        button->setFont(Font("Arial", small ? 8.25 : 9.75, true));
        button->setAutoFillBackground(true);
        button->setAlignment(Qt::AlignCenter);
        button->setWordWrap(small);
        button->setFrameStyle(QFrame::Box | QFrame::Plain);
        button->setLineWidth(1);
        Colour(button, QPalette::Window, kLightGrey, QPalette::WindowText, kSysWindowText);
        w = button;
        break;
      }
      case Kind::kValue:
      case Kind::kVerdict: {
        auto *box = new ValueBox(container);
        const int index = static_cast<int>(
            std::find_if(std::begin(kBoxes), std::end(kBoxes),
                         [&](const auto &b) { return qstrcmp(b.name, c.name) == 0; }) -
            std::begin(kBoxes));
        boxes_[index] = box;
        box->setAccessibleName(kBoxes[index].accessible);
        if (c.kind == Kind::kVerdict) {
          box->setFont(Font("Arial", 8.25, true));
          box->setAlignment(Qt::AlignCenter);
          const bool explicit_colours = index == kYN1;
          Colour(box, QPalette::Base, explicit_colours ? kWhite : kSysWindow, QPalette::Text,
                 explicit_colours ? kBlack : kSysWindowText);
        } else {
          box->setFont(Font("MS Sans Serif", 8.25, false));
          box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
          Colour(box, QPalette::Base, kSysWindow, QPalette::Text, kSysWindowText);
        }
        Colour(box, QPalette::Window, kWhite, QPalette::WindowText, kBlack);  // the border
        w = box;
        break;
      }
      case Kind::kImage: {
        auto *image = new QLabel(container);
        image->setPixmap(QPixmap(pictures::Logo()));
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = image;
        break;
      }
      case Kind::kPicture: {
        auto *picture = new ClickLabel(container);
        picture->setPixmap(QPixmap(pictures::Banner()));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setAutoFillBackground(true);
        picture->setFocusPolicy(Qt::StrongFocus);
        picture->setAccessibleName("Learn more about Vantrel");
        Colour(picture, QPalette::Window, kSysWindow, QPalette::WindowText, kSysWindowText);
        const QIcon hand(pictures::Hand());
        picture->setCursor(QCursor(hand.pixmap(32, 32), 30, 9));
        Picture1 = picture;
        w = picture;
        break;
      }
    }
    w->setObjectName(c.name);
    w->setGeometry(Px(c.left), Px(c.top), Px(c.width), Px(c.height));
    by_name.insert(c.name, w);
    if (c.tab >= 0 && w->focusPolicy() & Qt::TabFocus) tab_stops.emplace_back(c.tab, w);
  }

  frames_ = {static_cast<Frame *>(by_name["fr2"]), static_cast<Frame *>(by_name["Frame1"]),
             static_cast<Frame *>(by_name["Frame2"]), static_cast<Frame *>(by_name["Frame3"]),
             static_cast<Frame *>(by_name["Frame4"])};
  const auto button = [&](const char *name) { return static_cast<ClickLabel *>(by_name[name]); };
  buttons_ = {button("lblClear"), button("lblCal"), button("lbl2"), button("lbl4"),
              button("lblClose")};
  Image1 = static_cast<QLabel *>(by_name["Image1"]);
  buttons_.lbl2->hide();  // as laid out; Load shows it

  std::sort(tab_stops.begin(), tab_stops.end());
  for (std::size_t i = 1; i < tab_stops.size(); ++i)
    setTabOrder(tab_stops[i - 1].second, tab_stops[i].second);
}

QString FrmVantrel::PageUrl() { return QStringLiteral(VANTREL_PAGE_URL); }

void FrmVantrel::GoToInternet(QWidget *Parent, const QString &URL, int Windowstyle) {
  if (!fsGetBrowserInfo()) {
    Tell(QMessageBox::Warning, "Could not find associated browser", "Browser Not Found");
    return;
  }
  const auto window = static_cast<std::uintptr_t>(Parent->winId());
  const QByteArray url = URL.toLocal8Bit();
  const auto code = shell_.ShellExecute(window, "open", url.constData(), "", "", Windowstyle);
  if (!shell::Succeeded(code))
    Tell(QMessageBox::Warning, "Webpage could not be opened", "URL FAILED");
}

bool FrmVantrel::fsGetBrowserInfo() { return shell::HasAssociatedBrowser(shell_, probe_folder_); }

void FrmVantrel::Tell(QMessageBox::Icon icon, const QString &text, const QString &title) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, this);
  box.exec();
}

void FrmVantrel::Load() {
  DecPlace = kMask4;
  buttons_.lbl2->setVisible(true);
  buttons_.lbl4->setVisible(false);
  frames_.fr2->setTitle("4 Decimal Places");
  ClearValues();
  Held4.verdict_color = verdict_color_;
  Held2.verdict_color = verdict_color_;
}

void FrmVantrel::HoldValues() { (TwoDecimalMode() ? Held2 : Held4) = Shown(); }

void FrmVantrel::ClearValues() {
  for (int box = 0; box < kBoxCount; ++box) {
    boxes_[box]->setText(QString());
    if (box >= kYN1) SetVerdictColor(box - kYN1, kWhite);
  }
  BoxValues &held = TwoDecimalMode() ? Held2 : Held4;
  for (auto &text : held.text) text.clear();
  held.verdict_color = verdict_color_;
}

bool FrmVantrel::CheckChartValues() {
  if (boxes_[kPA]->text().isEmpty() || boxes_[kPB]->text().isEmpty()) {
    Tell(QMessageBox::NoIcon, "Please enter all three Chart Values", "Missing Values");
    return false;
  }
  return true;
}

void FrmVantrel::CalculateClick() {
  if (!CheckChartValues()) return;
  BoxValues values = Shown();
  const auto failure = CalculatePlan(values, DecPlace);
  ShowValues(values);
  if (failure) {
    // The plan stops at the failed step and holds nothing.
    Tell(QMessageBox::Warning, "The chart values are too large to calculate.",
         "Calculation Failed");
    return;
  }
  HoldValues();
}

void FrmVantrel::SwitchMode(std::string_view mask) {
  DecPlace = mask;
  const bool two = mask == kMask2;
  buttons_.lbl2->setVisible(!two);
  buttons_.lbl4->setVisible(two);
  frames_.fr2->setTitle(two ? "2 Decimal Places" : "4 Decimal Places");
  const BoxValues held = two ? Held2 : Held4;
  ShowValues(held);
}

void FrmVantrel::ApplyPointRule(QLineEdit *box) {
  if (!IsNumericText(box->text().toStdString())) box->setText(QString());
}

BoxValues FrmVantrel::Shown() const {
  BoxValues values;
  for (int box = 0; box < kBoxCount; ++box) values.text[box] = boxes_[box]->text().toStdString();
  values.verdict_color = verdict_color_;
  return values;
}

void FrmVantrel::ShowValues(const BoxValues &values) {
  for (int box = 0; box < kBoxCount; ++box) {
    boxes_[box]->setText(QString::fromStdString(values.text[box]));
    if (box >= kYN1) SetVerdictColor(box - kYN1, values.verdict_color[box - kYN1]);
  }
}

void FrmVantrel::SetVerdictColor(int verdict, OleColor color) {
  verdict_color_[verdict] = color;
  QLineEdit *box = boxes_[kYN1 + verdict];
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, ToQColor(color, QPalette()));
  box->setPalette(palette);
}

}  // namespace vantrel

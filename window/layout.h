#pragma once
// The window's control table: every control of frmVantrel with its kind,
// container, place and size, caption, font, colours, alignment and Tab
// position. Every view builds its controls from this table, and nothing
// else decides how the window looks; the form addresses controls by their
// index in it.

#include <array>
#include <span>
#include <string_view>

#include "arith/plan.h"
#include "window/texts.h"

namespace vantrel::layout {

// The layout is made in twips for a 96 dpi screen: 15 twips to a pixel.
inline constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return twips / kTwipsPerPixel; }

enum class Kind {
  kFrame,    // a caption set into the top edge of a border; groups controls
  kCaption,  // an opaque caption label
  kHeader,   // a caption label heading a column of the returns grid
  kButton,   // a label used as a button: a click, never the focus
  kValue,    // one of the twenty value boxes
  kVerdict,  // a value box that shows a verdict on its colour
  kImage,    // the logo, at its natural size
  kPicture,  // the banner: unscaled, a hand pointer, a click, the focus
};

// The faces the layout asks for. Each stands for a list: the Windows face
// first, then faces with the same metrics where it is not installed.
enum class Face { kMsSansSerif, kArial };
std::span<const std::string_view> Faces(Face face);

struct Font {
  Face face;
  double points;
  bool bold;
};

enum class Align { kLeft, kCenter };
enum class Pointer { kArrow, kText, kHand };

// The window's colours besides the verdict colours (kWhite, kRed and
// kLightBlue, in arith/plan.h). The system colours are the desktop's window
// background, window text and button text, the last a label's default text
// colour.
inline constexpr OleColor kBlack = 0x00000000;
inline constexpr OleColor kBlue = 0x00FF0000;
inline constexpr OleColor kLightGrey = 0x00E0E0E0;
inline constexpr OleColor kSysWindow = 0x80000005;
inline constexpr OleColor kSysWindowText = 0x80000008;
inline constexpr OleColor kSysButtonText = 0x80000012;

inline constexpr int kNoTab = -1;
inline constexpr int kNoBox = -1;

struct Control {
  std::string_view name;
  Kind kind;
  std::string_view container;  // "frmVantrel", or a frame's name
  std::string_view caption;
  int left, top, width, height;  // twips, from the container's outer top-left
  int tab;                       // Tab position, or kNoTab
  Font font;
  OleColor back, text;
  Align align;
  bool visible;  // as laid out, before Load
  bool border;   // a flat single-line border
  bool wraps;    // the caption wraps onto more lines within the width
  Pointer pointer;
  int box;                      // place in the BoxValues order, or kNoBox
  std::string_view accessible;  // what a screen reader calls it
};

// The window itself.
inline constexpr struct {
  std::string_view name = "frmVantrel";
  std::string_view caption = "Vantrel";
  int left = 405, top = 465;        // of the client area on the screen, twips
  int width = 5250, height = 7170;  // of the client area
  Font font{Face::kMsSansSerif, 8.25, false};
  OleColor back = kWhite, text = kBlack;
} kWindow;

namespace detail {

inline constexpr Font kSans{Face::kMsSansSerif, 8.25, false};
inline constexpr Font kSansBold{Face::kMsSansSerif, 8.25, true};
inline constexpr Font kArialBold{Face::kArial, 8.25, true};
inline constexpr Font kArialBig{Face::kArial, 9.75, true};

struct At {
  int left, top;  // twips, from the container's outer top-left
};
struct Size {
  int width, height;  // twips
};
inline constexpr Size kFrameSize{1935, 1455};  // the four small frames
inline constexpr Size kLabelSize{735, 255};    // a row's caption
inline constexpr Size kBoxSize{855, 285};      // a value box
inline constexpr Size kVerdictSize{1335, 285};
inline constexpr Size kButtonSize{1455, 255};
inline constexpr Size kSwitchSize{1455, 495};  // a switch's caption takes two lines

// A row without a caption, or named by its caption.
inline constexpr texts::Text kNoText = texts::Text::kCount;

// One row of the table: what sets a control apart from the others of its
// kind. The kind dresses it (Dressed): its font, colours, alignment,
// border and pointer.
struct Row {
  std::string_view name;
  Kind kind;
  std::string_view in;  // the container
  texts::Text caption = kNoText;
  At at;
  Size size;
  int box = kNoBox;
  texts::Text accessible = kNoText;  // the caption, unless named here
  bool visible = true;
};

constexpr Control Dressed(const Row &r, const texts::Catalogue &texts) {
  const auto text = [&texts](texts::Text id) {
    return id == kNoText ? std::string_view() : texts[id];
  };
  Control c{.name = r.name,
            .kind = r.kind,
            .container = r.in,
            .caption = text(r.caption),
            .left = r.at.left,
            .top = r.at.top,
            .width = r.size.width,
            .height = r.size.height,
            .tab = kNoTab,
            .font = kSans,
            .back = kWhite,
            .text = kBlack,
            .align = Align::kLeft,
            .visible = r.visible,
            .border = false,
            .wraps = false,
            .pointer = Pointer::kArrow,
            .box = r.box,
            .accessible = text(r.accessible == kNoText ? r.caption : r.accessible)};
  switch (r.kind) {
    case Kind::kFrame: {
      const bool outer = r.in == kWindow.name;
      c.font = outer ? kArialBold : kSansBold;
      c.text = outer ? kLightBlue : kBlue;
      break;
    }
    case Kind::kCaption:
      c.font = kArialBold;
      c.text = kSysButtonText;
      break;
    case Kind::kHeader:
      c.font = kArialBold;
      c.text = kBlue;
      c.align = Align::kCenter;
      break;
    case Kind::kButton: {
      const bool two_lines = r.size.height > kButtonSize.height;  // the two switches
      c.font = two_lines ? kArialBold : kArialBig;
      c.back = kLightGrey;
      c.text = kSysWindowText;
      c.align = Align::kCenter;
      c.border = true;
      c.wraps = two_lines;
      break;
    }
    case Kind::kValue:
      c.back = kSysWindow;
      c.text = kSysWindowText;
      c.border = true;
      c.pointer = Pointer::kText;
      break;
    case Kind::kVerdict: {
      // txtYN1 alone has its colours set; Load whitens all three anyway.
      const bool set = r.box == kYN1;
      c.font = kArialBold;
      c.back = set ? kWhite : kSysWindow;
      c.text = set ? kBlack : kSysWindowText;
      c.align = Align::kCenter;
      c.border = true;
      c.pointer = Pointer::kText;
      break;
    }
    case Kind::kImage:
      break;
    case Kind::kPicture:
      c.back = kSysWindow;
      c.text = kSysWindowText;
      c.pointer = Pointer::kHand;
      break;
  }
  return c;
}

}  // namespace detail

inline constexpr int kControlCount = 47;

// The order in which Tab visits the controls, from Tab position 0 (the
// first focus) on: every control but the logo, which takes no focus.
inline constexpr std::array<std::string_view, kControlCount - 1> kTabOrder = {
    "txtPA",      "txtPB",      "txtPC",      "fr2",       "Frame1",    "Label4",  "Label5",
    "Label6",     "Frame2",     "txttrace1",  "txtTrace2", "Label7",    "Label9",  "Frame3",
    "txtTarget1", "txtTarget3", "txtTarget2", "Label8",    "Label10",   "Label11", "Frame4",
    "txtRisk2",   "txtRisk3",   "txtRisk1",   "Label12",   "Label13",   "Label14", "txtRew1",
    "txtRew3",    "txtRew2",    "txtRatio1",  "txtRatio3", "txtRatio2", "txtYN1",  "txtYN3",
    "txtYN2",     "Label15",    "Label16",    "Label17",   "Label18",   "lbl4",    "lbl2",
    "lblClose",   "lblClear",   "lblCal",     "Picture1"};

namespace detail {

// Every control of the window, containers before what they hold.
inline constexpr std::array<Row, kControlCount> kRows = [] {
  using enum Kind;
  using T = texts::Text;
  return std::array<Row, kControlCount>{{
      {.name = "fr2",
       .kind = kFrame,
       .in = "frmVantrel",
       .caption = T::kTwoDecimalPlaces,
       .at = {120, 120},
       .size = {5055, 6255}},
      {.name = "Image1",
       .kind = kImage,
       .in = "fr2",
       .at = {240, 240},
       .size = {1050, 1260},
       .accessible = T::kLogo},
      {.name = "lblClear",
       .kind = kButton,
       .in = "fr2",
       .caption = T::kClear,
       .at = {2280, 360},
       .size = kButtonSize},
      {.name = "lblCal",
       .kind = kButton,
       .in = "fr2",
       .caption = T::kCalculate,
       .at = {2280, 840},
       .size = kButtonSize},
      {.name = "lbl2",
       .kind = kButton,
       .in = "fr2",
       .caption = T::kSwitchToTwo,
       .at = {120, 1680},
       .size = kSwitchSize,
       .visible = false},
      {.name = "lbl4",
       .kind = kButton,
       .in = "fr2",
       .caption = T::kSwitchToFour,
       .at = {120, 1680},
       .size = kSwitchSize},
      {.name = "lblClose",
       .kind = kButton,
       .in = "fr2",
       .caption = T::kClose,
       .at = {120, 2400},
       .size = kButtonSize},

      {.name = "Frame1",
       .kind = kFrame,
       .in = "fr2",
       .caption = T::kChartPoints,
       .at = {2280, 1200},
       .size = kFrameSize},
      {.name = "Label4",
       .kind = kCaption,
       .in = "Frame1",
       .caption = T::kPointA,
       .at = {120, 360},
       .size = kLabelSize},
      {.name = "txtPA",
       .kind = kValue,
       .in = "Frame1",
       .at = {840, 360},
       .size = kBoxSize,
       .box = kPA,
       .accessible = T::kPointA},
      {.name = "Label6",
       .kind = kCaption,
       .in = "Frame1",
       .caption = T::kPointB,
       .at = {120, 720},
       .size = kLabelSize},
      {.name = "txtPB",
       .kind = kValue,
       .in = "Frame1",
       .at = {840, 720},
       .size = kBoxSize,
       .box = kPB,
       .accessible = T::kPointB},
      {.name = "Label5",
       .kind = kCaption,
       .in = "Frame1",
       .caption = T::kPointC,
       .at = {120, 1080},
       .size = kLabelSize},
      {.name = "txtPC",
       .kind = kValue,
       .in = "Frame1",
       .at = {840, 1080},
       .size = kBoxSize,
       .box = kPC,
       .accessible = T::kPointC},

      {.name = "Frame2",
       .kind = kFrame,
       .in = "fr2",
       .caption = T::kRetracementLevels,
       .at = {120, 2880},
       .size = kFrameSize},
      {.name = "Label9",
       .kind = kCaption,
       .in = "Frame2",
       .caption = T::kLevel382,
       .at = {120, 360},
       .size = kLabelSize},
      {.name = "txttrace1",
       .kind = kValue,
       .in = "Frame2",
       .at = {840, 360},
       .size = kBoxSize,
       .box = kTrace1,
       .accessible = T::kRetracement382},
      {.name = "Label7",
       .kind = kCaption,
       .in = "Frame2",
       .caption = T::kLevel618,
       .at = {120, 720},
       .size = kLabelSize},
      {.name = "txtTrace2",
       .kind = kValue,
       .in = "Frame2",
       .at = {840, 720},
       .size = kBoxSize,
       .box = kTrace2,
       .accessible = T::kRetracement618},

      {.name = "Frame3",
       .kind = kFrame,
       .in = "fr2",
       .caption = T::kTargets,
       .at = {2280, 2880},
       .size = kFrameSize},
      {.name = "Label11",
       .kind = kCaption,
       .in = "Frame3",
       .caption = T::kTarget1,
       .at = {120, 360},
       .size = kLabelSize},
      {.name = "txtTarget1",
       .kind = kValue,
       .in = "Frame3",
       .at = {840, 360},
       .size = kBoxSize,
       .box = kTarget1,
       .accessible = T::kTarget1},
      {.name = "Label8",
       .kind = kCaption,
       .in = "Frame3",
       .caption = T::kTarget2,
       .at = {120, 720},
       .size = kLabelSize},
      {.name = "txtTarget2",
       .kind = kValue,
       .in = "Frame3",
       .at = {840, 720},
       .size = kBoxSize,
       .box = kTarget2,
       .accessible = T::kTarget2},
      {.name = "Label10",
       .kind = kCaption,
       .in = "Frame3",
       .caption = T::kTarget3,
       .at = {120, 1080},
       .size = kLabelSize},
      {.name = "txtTarget3",
       .kind = kValue,
       .in = "Frame3",
       .at = {840, 1080},
       .size = kBoxSize,
       .box = kTarget3,
       .accessible = T::kTarget3},

      {.name = "Frame4",
       .kind = kFrame,
       .in = "fr2",
       .caption = T::kPotentialReturns,
       .at = {120, 4440},
       .size = {4815, 1695}},
      {.name = "Label15",
       .kind = kHeader,
       .in = "Frame4",
       .caption = T::kRisk,
       .at = {840, 360},
       .size = {855, 255}},
      {.name = "Label16",
       .kind = kHeader,
       .in = "Frame4",
       .caption = T::kReward,
       .at = {1680, 360},
       .size = {855, 255}},
      {.name = "Label17",
       .kind = kHeader,
       .in = "Frame4",
       .caption = T::kRatio,
       .at = {2520, 360},
       .size = {855, 255}},
      {.name = "Label18",
       .kind = kHeader,
       .in = "Frame4",
       .caption = T::kTradeNoTrade,
       .at = {3360, 360},
       .size = {1335, 255}},
      {.name = "Label12",
       .kind = kCaption,
       .in = "Frame4",
       .caption = T::kTarget1,
       .at = {120, 600},
       .size = kLabelSize},
      {.name = "txtRisk1",
       .kind = kValue,
       .in = "Frame4",
       .at = {840, 600},
       .size = kBoxSize,
       .box = kRisk1,
       .accessible = T::kTarget1Risk},
      {.name = "txtRew1",
       .kind = kValue,
       .in = "Frame4",
       .at = {1680, 600},
       .size = kBoxSize,
       .box = kRew1,
       .accessible = T::kTarget1Reward},
      {.name = "txtRatio1",
       .kind = kValue,
       .in = "Frame4",
       .at = {2520, 600},
       .size = kBoxSize,
       .box = kRatio1,
       .accessible = T::kTarget1Ratio},
      {.name = "txtYN1",
       .kind = kVerdict,
       .in = "Frame4",
       .at = {3360, 600},
       .size = kVerdictSize,
       .box = kYN1,
       .accessible = T::kTarget1Verdict},
      {.name = "Label14",
       .kind = kCaption,
       .in = "Frame4",
       .caption = T::kTarget2,
       .at = {120, 960},
       .size = kLabelSize},
      {.name = "txtRisk2",
       .kind = kValue,
       .in = "Frame4",
       .at = {840, 960},
       .size = kBoxSize,
       .box = kRisk2,
       .accessible = T::kTarget2Risk},
      {.name = "txtRew2",
       .kind = kValue,
       .in = "Frame4",
       .at = {1680, 960},
       .size = kBoxSize,
       .box = kRew2,
       .accessible = T::kTarget2Reward},
      {.name = "txtRatio2",
       .kind = kValue,
       .in = "Frame4",
       .at = {2520, 960},
       .size = kBoxSize,
       .box = kRatio2,
       .accessible = T::kTarget2Ratio},
      {.name = "txtYN2",
       .kind = kVerdict,
       .in = "Frame4",
       .at = {3360, 960},
       .size = kVerdictSize,
       .box = kYN2,
       .accessible = T::kTarget2Verdict},
      {.name = "Label13",
       .kind = kCaption,
       .in = "Frame4",
       .caption = T::kTarget3,
       .at = {120, 1320},
       .size = kLabelSize},
      {.name = "txtRisk3",
       .kind = kValue,
       .in = "Frame4",
       .at = {840, 1320},
       .size = kBoxSize,
       .box = kRisk3,
       .accessible = T::kTarget3Risk},
      {.name = "txtRew3",
       .kind = kValue,
       .in = "Frame4",
       .at = {1680, 1320},
       .size = kBoxSize,
       .box = kRew3,
       .accessible = T::kTarget3Reward},
      {.name = "txtRatio3",
       .kind = kValue,
       .in = "Frame4",
       .at = {2520, 1320},
       .size = kBoxSize,
       .box = kRatio3,
       .accessible = T::kTarget3Ratio},
      {.name = "txtYN3",
       .kind = kVerdict,
       .in = "Frame4",
       .at = {3360, 1320},
       .size = kVerdictSize,
       .box = kYN3,
       .accessible = T::kTarget3Verdict},

      {.name = "Picture1",
       .kind = kPicture,
       .in = "frmVantrel",
       .at = {120, 6480},
       .size = {5055, 735},
       .accessible = T::kBanner},
  }};
}();

}  // namespace detail

// The controls with the captions and names of a catalogue.
constexpr std::array<Control, kControlCount> Controls(const texts::Catalogue &texts) {
  std::array<Control, kControlCount> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = detail::Dressed(detail::kRows[i], texts);
    for (std::size_t tab = 0; tab < kTabOrder.size(); ++tab)
      if (kTabOrder[tab] == out[i].name) out[i].tab = static_cast<int>(tab);
  }
  return out;
}

// The window as it was designed, in English.
inline constexpr std::array<Control, kControlCount> kControls = Controls(texts::kEnglish);

// The index of a control in kControls; the table's size for a name it lacks.
constexpr int IndexOf(std::string_view name) {
  for (int i = 0; i < kControlCount; ++i)
    if (kControls[static_cast<std::size_t>(i)].name == name) return i;
  return kControlCount;
}

// The index in kControls of each value box, in the BoxValues order.
inline constexpr std::array<int, kBoxCount> kBoxControls = [] {
  std::array<int, kBoxCount> out{};
  for (int i = 0; i < kControlCount; ++i)
    if (kControls[static_cast<std::size_t>(i)].box != kNoBox)
      out[static_cast<std::size_t>(kControls[static_cast<std::size_t>(i)].box)] = i;
  return out;
}();

// What a screen reader calls the value box `box`, in the BoxValues order.
constexpr texts::Text BoxName(int box) {
  const detail::Row &row =
      detail::kRows[static_cast<std::size_t>(kBoxControls[static_cast<std::size_t>(box)])];
  return row.accessible == detail::kNoText ? row.caption : row.accessible;
}

// Whether the caption label `label` names the value box `box`, both indices
// in kControls: a row caption names the boxes on its row of its frame, a
// column header the boxes under it in its frame. A screen reader presents
// these labels with the boxes.
constexpr bool IsLabelOf(int label, int box) {
  if (label < 0 || label >= kControlCount || box < 0 || box >= kControlCount) return false;
  const Control &l = kControls[static_cast<std::size_t>(label)];
  const Control &b = kControls[static_cast<std::size_t>(box)];
  if (b.box == kNoBox || l.container != b.container) return false;
  if (l.kind == Kind::kCaption) return l.top == b.top;
  if (l.kind == Kind::kHeader) return l.left == b.left;
  return false;
}

// The control with Tab position 0, which has the focus when the window
// first shows.
inline constexpr int kFirstFocus = [] {
  for (int i = 0; i < kControlCount; ++i)
    if (kControls[static_cast<std::size_t>(i)].tab == 0) return i;
  return kControlCount;
}();

// A frame, named by its index in kControls: the only kind of control whose
// caption the form changes. Made at compile time from a frame's name; any
// other name does not compile.
struct FrameIndex {
  consteval explicit FrameIndex(std::string_view name) : index(IndexOf(name)) {
    if (index == kControlCount || kControls[static_cast<std::size_t>(index)].kind != Kind::kFrame)
      throw "not a frame";
  }
  int index;
};

// How the views draw what the table leaves to the desktop, named here so
// that every view reads the same figures. (Where the views differ, each
// keeps the figure its desktop draws with, in the view: the inset of a
// frame's caption, and where the Win32 view takes the 2x pictures.)
//  - The 2x pictures (the logo, the banner, the hand pointer) are shown from
//    this many device pixels to a pixel on, in the Qt view and on the page
//    (its CSS's min-resolution).
inline constexpr double kTwicePicturesFrom = 1.25;
//  - A value box's text keeps this many pixels from its left and right
//    edges in every view, and in the Qt view kValueTextMarginY from its top
//    and bottom (the page's CSS padding is the same, 1px 2px).
inline constexpr int kValueTextMarginX = 2;
inline constexpr int kValueTextMarginY = 1;

//  - A frame's line is grey with a white line below and right of it, in
//    the Qt view and on the page.
inline constexpr OleColor kFrameLine = 0x00A0A0A0;
inline constexpr OleColor kFrameLineLight = kWhite;

// The controls the form addresses by name.
inline constexpr int kFr2 = IndexOf("fr2");
inline constexpr int kLblClear = IndexOf("lblClear");
inline constexpr int kLblCal = IndexOf("lblCal");
inline constexpr int kLbl2 = IndexOf("lbl2");
inline constexpr int kLbl4 = IndexOf("lbl4");
inline constexpr int kLblClose = IndexOf("lblClose");
inline constexpr int kPicture1 = IndexOf("Picture1");
inline constexpr int kImage1 = IndexOf("Image1");
inline constexpr FrameIndex kFr2Frame{"fr2"};

}  // namespace vantrel::layout

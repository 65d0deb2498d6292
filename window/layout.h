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

constexpr Control Frame(std::string_view name, std::string_view container, std::string_view caption,
                        int l, int t, int w, int h, int tab) {
  const bool outer = container == "frmVantrel";
  return {name,
          Kind::kFrame,
          container,
          caption,
          l,
          t,
          w,
          h,
          tab,
          outer ? kArialBold : kSansBold,
          kWhite,
          outer ? kLightBlue : kBlue,
          Align::kLeft,
          true,
          false,
          false,
          Pointer::kArrow,
          kNoBox,
          caption};
}

constexpr Control Caption(std::string_view name, std::string_view container,
                          std::string_view caption, int l, int t, int w, int h, int tab) {
  return {name,
          Kind::kCaption,
          container,
          caption,
          l,
          t,
          w,
          h,
          tab,
          kArialBold,
          kWhite,
          kSysButtonText,
          Align::kLeft,
          true,
          false,
          false,
          Pointer::kArrow,
          kNoBox,
          caption};
}

constexpr Control Header(std::string_view name, std::string_view caption, int l, int w, int tab) {
  return {name,
          Kind::kHeader,
          "Frame4",
          caption,
          l,
          360,
          w,
          255,
          tab,
          kArialBold,
          kWhite,
          kBlue,
          Align::kCenter,
          true,
          false,
          false,
          Pointer::kArrow,
          kNoBox,
          caption};
}

constexpr Control Button(std::string_view name, std::string_view caption, int l, int t, int h,
                         int tab, bool visible = true) {
  const bool two_lines = h > 255;  // the two switches
  return {name,
          Kind::kButton,
          "fr2",
          caption,
          l,
          t,
          1455,
          h,
          tab,
          two_lines ? kArialBold : kArialBig,
          kLightGrey,
          kSysWindowText,
          Align::kCenter,
          visible,
          true,
          two_lines,
          Pointer::kArrow,
          kNoBox,
          caption};
}

constexpr Control Value(std::string_view name, std::string_view container, int l, int t, int tab,
                        int box, std::string_view accessible) {
  return {name,
          Kind::kValue,
          container,
          "",
          l,
          t,
          855,
          285,
          tab,
          kSans,
          kSysWindow,
          kSysWindowText,
          Align::kLeft,
          true,
          true,
          false,
          Pointer::kText,
          box,
          accessible};
}

constexpr Control Verdict(std::string_view name, int t, int tab, int box,
                          std::string_view accessible) {
  // txtYN1 alone has its colours set; Load whitens all three anyway.
  const bool set = box == kYN1;
  return {name,
          Kind::kVerdict,
          "Frame4",
          "",
          3360,
          t,
          1335,
          285,
          tab,
          kArialBold,
          set ? kWhite : kSysWindow,
          set ? kBlack : kSysWindowText,
          Align::kCenter,
          true,
          true,
          false,
          Pointer::kText,
          box,
          accessible};
}

}  // namespace detail

inline constexpr int kControlCount = 47;

// Every control of the window, containers before what they hold.
inline constexpr std::array<Control, kControlCount> kControls = [] {
  using namespace detail;
  return std::array<Control, kControlCount>{
      Frame("fr2", "frmVantrel", "2 Decimal Places", 120, 120, 5055, 6255, 3),
      Control{"Image1", Kind::kImage, "fr2", "", 240, 240, 1050, 1260, kNoTab, kSans, kWhite,
              kBlack, Align::kLeft, true, false, false, Pointer::kArrow, kNoBox, "Vantrel logo"},
      Button("lblClear", "Clear", 2280, 360, 255, 43),
      Button("lblCal", "Calculate", 2280, 840, 255, 44),
      Button("lbl2", "Switch to 2 Decimal Places", 120, 1680, 495, 41, false),
      Button("lbl4", "Switch to 4 Decimal Places", 120, 1680, 495, 40),
      Button("lblClose", "Close", 120, 2400, 255, 42),
      Frame("Frame1", "fr2", "Chart Points", 2280, 1200, 1935, 1455, 4),
      Caption("Label4", "Frame1", "Point A", 120, 360, 735, 255, 5),
      Value("txtPA", "Frame1", 840, 360, 0, kPA, "Point A"),
      Caption("Label6", "Frame1", "Point B", 120, 720, 735, 255, 7),
      Value("txtPB", "Frame1", 840, 720, 1, kPB, "Point B"),
      Caption("Label5", "Frame1", "Point C", 120, 1080, 735, 255, 6),
      Value("txtPC", "Frame1", 840, 1080, 2, kPC, "Point C"),
      Frame("Frame2", "fr2", "Retracement Levels", 120, 2880, 1935, 1455, 8),
      Caption("Label9", "Frame2", "0.382", 120, 360, 735, 255, 12),
      Value("txttrace1", "Frame2", 840, 360, 9, kTrace1, "Retracement 0.382"),
      Caption("Label7", "Frame2", "0.618", 120, 720, 735, 255, 11),
      Value("txtTrace2", "Frame2", 840, 720, 10, kTrace2, "Retracement 0.618"),
      Frame("Frame3", "fr2", "Targets", 2280, 2880, 1935, 1455, 13),
      Caption("Label11", "Frame3", "Target 1", 120, 360, 735, 255, 19),
      Value("txtTarget1", "Frame3", 840, 360, 14, kTarget1, "Target 1"),
      Caption("Label8", "Frame3", "Target 2", 120, 720, 735, 255, 17),
      Value("txtTarget2", "Frame3", 840, 720, 16, kTarget2, "Target 2"),
      Caption("Label10", "Frame3", "Target 3", 120, 1080, 735, 255, 18),
      Value("txtTarget3", "Frame3", 840, 1080, 15, kTarget3, "Target 3"),
      Frame("Frame4", "fr2", "Potential Returns", 120, 4440, 4815, 1695, 20),
      Header("Label15", "Risk", 840, 855, 36),
      Header("Label16", "Reward", 1680, 855, 37),
      Header("Label17", "Ratio", 2520, 855, 38),
      Header("Label18", "Trade/No Trade", 3360, 1335, 39),
      Caption("Label12", "Frame4", "Target 1", 120, 600, 735, 255, 24),
      Value("txtRisk1", "Frame4", 840, 600, 23, kRisk1, "Target 1 risk"),
      Value("txtRew1", "Frame4", 1680, 600, 27, kRew1, "Target 1 reward"),
      Value("txtRatio1", "Frame4", 2520, 600, 30, kRatio1, "Target 1 ratio"),
      Verdict("txtYN1", 600, 33, kYN1, "Target 1 verdict"),
      Caption("Label14", "Frame4", "Target 2", 120, 960, 735, 255, 26),
      Value("txtRisk2", "Frame4", 840, 960, 21, kRisk2, "Target 2 risk"),
      Value("txtRew2", "Frame4", 1680, 960, 29, kRew2, "Target 2 reward"),
      Value("txtRatio2", "Frame4", 2520, 960, 32, kRatio2, "Target 2 ratio"),
      Verdict("txtYN2", 960, 35, kYN2, "Target 2 verdict"),
      Caption("Label13", "Frame4", "Target 3", 120, 1320, 735, 255, 25),
      Value("txtRisk3", "Frame4", 840, 1320, 22, kRisk3, "Target 3 risk"),
      Value("txtRew3", "Frame4", 1680, 1320, 28, kRew3, "Target 3 reward"),
      Value("txtRatio3", "Frame4", 2520, 1320, 31, kRatio3, "Target 3 ratio"),
      Verdict("txtYN3", 1320, 34, kYN3, "Target 3 verdict"),
      Control{"Picture1", Kind::kPicture, "frmVantrel", "", 120, 6480, 5055, 735, 45, kSans,
              kSysWindow, kSysWindowText, Align::kLeft, true, false, false, Pointer::kHand, kNoBox,
              "Learn more about Vantrel"},
  };
}();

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
// that every view reads the same figures; where the views differ, each
// keeps the figure its desktop draws with.
//  - A frame's caption starts this many pixels in from the frame's left
//    edge: 8 in the Qt view and on the page (its legend's CSS), 7 in the
//    Win32 view.
inline constexpr int kFrameCaptionInsetQt = 8;
inline constexpr int kFrameCaptionInsetWin32 = 7;
//  - The 2x pictures (the logo, the banner, the hand pointer) are shown from
//    this many device pixels to a pixel on, in the Qt view and on the page
//    (its CSS's min-resolution); the Win32 view shows them above
//    kTwicePicturesAboveDpi dots per inch, where its bitmaps are scaled.
inline constexpr double kTwicePicturesFrom = 1.25;
inline constexpr int kTwicePicturesAboveDpi = 96;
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

// The control table against the window as it is laid out: every control's
// container, caption, place, size and Tab position, and what each kind of
// control looks like.
#include "window/layout.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/texts.h"

namespace {

namespace layout = vantrel::layout;
using layout::Kind;

// One expected row of the control table. The strings are plain literals, and an empty container or
// caption is written as "" rather than null, so the rows can be compared as text.
struct Row {
  // The container is the name of another row or of the window itself, frmVantrel.
  const char *name, *container, *caption;
  // Left and top count from the container's corner, not the window's: Label4 and Label9 both stand
  // at 120, 360, one in Frame1 and the other in Frame2. A tab of -1, which Image1 has, means no
  // Tab position; the other rows use the numbers 0 to 45 once each.
  int left, top, width, height, tab;
};

// The window as laid out, in twips.
constexpr Row kLaidOut[] = {
    {"fr2", "frmVantrel", "2 Decimal Places", 120, 120, 5055, 6255, 3},
    {"Image1", "fr2", "", 240, 240, 1050, 1260, -1},
    {"lblClear", "fr2", "Clear", 2280, 360, 1455, 255, 43},
    {"lblCal", "fr2", "Calculate", 2280, 840, 1455, 255, 44},
    {"lbl2", "fr2", "Switch to 2 Decimal Places", 120, 1680, 1455, 495, 41},
    {"lbl4", "fr2", "Switch to 4 Decimal Places", 120, 1680, 1455, 495, 40},
    {"lblClose", "fr2", "Close", 120, 2400, 1455, 255, 42},
    {"Frame1", "fr2", "Chart Points", 2280, 1200, 1935, 1455, 4},
    {"Label4", "Frame1", "Point A", 120, 360, 735, 255, 5},
    {"txtPA", "Frame1", "", 840, 360, 855, 285, 0},
    {"Label6", "Frame1", "Point B", 120, 720, 735, 255, 7},
    {"txtPB", "Frame1", "", 840, 720, 855, 285, 1},
    {"Label5", "Frame1", "Point C", 120, 1080, 735, 255, 6},
    {"txtPC", "Frame1", "", 840, 1080, 855, 285, 2},
    {"Frame2", "fr2", "Retracement Levels", 120, 2880, 1935, 1455, 8},
    {"Label9", "Frame2", "0.382", 120, 360, 735, 255, 12},
    {"txttrace1", "Frame2", "", 840, 360, 855, 285, 9},
    {"Label7", "Frame2", "0.618", 120, 720, 735, 255, 11},
    {"txtTrace2", "Frame2", "", 840, 720, 855, 285, 10},
    {"Frame3", "fr2", "Targets", 2280, 2880, 1935, 1455, 13},
    {"Label11", "Frame3", "Target 1", 120, 360, 735, 255, 19},
    {"txtTarget1", "Frame3", "", 840, 360, 855, 285, 14},
    {"Label8", "Frame3", "Target 2", 120, 720, 735, 255, 17},
    {"txtTarget2", "Frame3", "", 840, 720, 855, 285, 16},
    {"Label10", "Frame3", "Target 3", 120, 1080, 735, 255, 18},
    {"txtTarget3", "Frame3", "", 840, 1080, 855, 285, 15},
    {"Frame4", "fr2", "Potential Returns", 120, 4440, 4815, 1695, 20},
    {"Label15", "Frame4", "Risk", 840, 360, 855, 255, 36},
    {"Label16", "Frame4", "Reward", 1680, 360, 855, 255, 37},
    {"Label17", "Frame4", "Ratio", 2520, 360, 855, 255, 38},
    {"Label18", "Frame4", "Trade/No Trade", 3360, 360, 1335, 255, 39},
    {"Label12", "Frame4", "Target 1", 120, 600, 735, 255, 24},
    {"txtRisk1", "Frame4", "", 840, 600, 855, 285, 23},
    {"txtRew1", "Frame4", "", 1680, 600, 855, 285, 27},
    {"txtRatio1", "Frame4", "", 2520, 600, 855, 285, 30},
    {"txtYN1", "Frame4", "", 3360, 600, 1335, 285, 33},
    {"Label14", "Frame4", "Target 2", 120, 960, 735, 255, 26},
    {"txtRisk2", "Frame4", "", 840, 960, 855, 285, 21},
    {"txtRew2", "Frame4", "", 1680, 960, 855, 285, 29},
    {"txtRatio2", "Frame4", "", 2520, 960, 855, 285, 32},
    {"txtYN2", "Frame4", "", 3360, 960, 1335, 285, 35},
    {"Label13", "Frame4", "Target 3", 120, 1320, 735, 255, 25},
    {"txtRisk3", "Frame4", "", 840, 1320, 855, 285, 22},
    {"txtRew3", "Frame4", "", 1680, 1320, 855, 285, 28},
    {"txtRatio3", "Frame4", "", 2520, 1320, 855, 285, 31},
    {"txtYN3", "Frame4", "", 3360, 1320, 1335, 285, 34},
    {"Picture1", "frmVantrel", "", 120, 6480, 5055, 735, 45},
};

// Looks a control up by name for the tests that sample single controls. An unknown name throws,
// which GoogleTest reports as a failure of the running test, so a misspelt name cannot pass
// unnoticed.
const layout::Control &Get(std::string_view name) {
  const int i = layout::IndexOf(name);
  // IndexOf answers kControlCount for a name it does not find. That is one past the last entry, so
  // it has to be ruled out before the table is indexed.
  if (i == layout::kControlCount) throw std::invalid_argument(std::string(name));
  return layout::kControls[static_cast<std::size_t>(i)];
}

// Compares the two tables entry by entry at the same index, so the order of the controls is
// checked along with their values. A control added to the layout needs its row at the matching
// place in kLaidOut.
TEST(ControlTable, HoldsEveryControlWhereItIsLaidOut) {
  // This is an ASSERT because the loop below uses one index for both tables: with unequal sizes it
  // has to stop here rather than read past the end of the shorter one.
  ASSERT_EQ(std::size(kLaidOut), layout::kControls.size());
  for (std::size_t i = 0; i < std::size(kLaidOut); ++i) {
    const Row &r = kLaidOut[i];
    const layout::Control &c = layout::kControls[i];  // containers before what they hold
    // Adds the expected name to any failure in this pass, since the checks below would otherwise
    // show bare numbers.
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.name, r.name);
    EXPECT_EQ(c.container, r.container);
    EXPECT_EQ(c.caption, r.caption);
    // Comparing the four numbers as one array prints the whole rectangle when any of them differs.
    // The extra parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    EXPECT_EQ((std::array{c.left, c.top, c.width, c.height}),
              (std::array{r.left, r.top, r.width, r.height}));
    EXPECT_EQ(c.tab, r.tab);
    // lbl2 and lbl4 occupy the same rectangle (120, 1680, 1455 by 495), so only one may show at a
    // time. The table starts with fr2 captioned "2 Decimal Places", hence the switch to 2 is the
    // hidden one.
    EXPECT_EQ(c.visible, c.name != "lbl2");
  }
  EXPECT_EQ(layout::kWindow.caption, "Vantrel");
  EXPECT_EQ((std::array{layout::kWindow.left, layout::kWindow.top, layout::kWindow.width,
                        layout::kWindow.height}),
            (std::array{405, 465, 5250, 7170}));
}

// kBoxControls turns a box number into an index into kControls. Box numbers run down the columns
// of the returns grid while the control table runs along its rows: box 9 is txtRisk2, which is
// entry 37 of the table. Code that fills or reads the boxes by number depends on this order.
TEST(ControlTable, GivesTheValueBoxesInTheirFixedOrder) {
  const char *order[] = {"txtPA",      "txtPB",      "txtPC",      "txttrace1", "txtTrace2",
                         "txtTarget1", "txtTarget2", "txtTarget3", "txtRisk1",  "txtRisk2",
                         "txtRisk3",   "txtRew1",    "txtRew2",    "txtRew3",   "txtRatio1",
                         "txtRatio2",  "txtRatio3",  "txtYN1",     "txtYN2",    "txtYN3"};
  // The box number indexes both lists, so order needs one name for each of the kBoxCount boxes.
  for (int box = 0; box < vantrel::kBoxCount; ++box)
    EXPECT_EQ(layout::kControls[static_cast<std::size_t>(
                                    layout::kBoxControls[static_cast<std::size_t>(box)])]
                  .name,
              order[box]);
}

// Only the value boxes and the banner take the focus, in Tab position order.
TEST(ControlTable, TabVisitsTheBoxesColumnByColumnThenTheBanner) {
  // The Tab position comes first in the pair so that sorting the pairs sorts by it; the name would
  // only decide between equal positions.
  std::vector<std::pair<int, std::string_view>> stops;
  for (const auto &c : layout::kControls)
    if (c.box != layout::kNoBox || c.kind == Kind::kPicture) stops.emplace_back(c.tab, c.name);
  // The positions do not always follow the numbers in the names: txtTarget1, txtTarget3 and
  // txtTarget2 have 14, 15 and 16, and the risk boxes run txtRisk2, txtRisk3, txtRisk1 with 21, 22
  // and 23.
  std::sort(stops.begin(), stops.end());
  std::vector<std::string_view> names;
  names.reserve(stops.size());
  // Only the names are kept, as the positions have gaps where captions and frames sit between the
  // stops: txtPC has 2 and the next stop, txttrace1, has 9.
  for (const auto &s : stops) names.push_back(s.second);
  EXPECT_EQ(names,
            (std::vector<std::string_view>{
                "txtPA",      "txtPB",      "txtPC",     "txttrace1", "txtTrace2", "txtTarget1",
                "txtTarget3", "txtTarget2", "txtRisk2",  "txtRisk3",  "txtRisk1",  "txtRew1",
                "txtRew3",    "txtRew2",    "txtRatio1", "txtRatio3", "txtRatio2", "txtYN1",
                "txtYN3",     "txtYN2",     "Picture1"}));
}

// Samples the looks rather than listing every control. Where controls of a similar sort differ,
// both variants are here: fr2 and Frame3 differ in face and text colour, and txtYN1 has fixed
// white and black where txtYN3 has the system window colours.
TEST(ControlTable, DressesEachKindAsLaidOut) {
  const struct {
    const char *name;
    layout::Face face;
    // The sizes are compared exactly. That works because 8.25 and 9.75 are whole quarters, which a
    // double holds without rounding; a size such as 8.1 could differ by how it was computed.
    double points;
    bool bold;
    vantrel::OleColor back, text;
    layout::Align align;
    bool border;
  } cases[] = {
      {"fr2", layout::Face::kArial, 8.25, true, vantrel::kWhite, vantrel::kLightBlue,
       layout::Align::kLeft, false},
      {"Frame3", layout::Face::kMsSansSerif, 8.25, true, vantrel::kWhite, layout::kBlue,
       layout::Align::kLeft, false},
      {"Label4", layout::Face::kArial, 8.25, true, vantrel::kWhite, layout::kSysButtonText,
       layout::Align::kLeft, false},
      {"Label18", layout::Face::kArial, 8.25, true, vantrel::kWhite, layout::kBlue,
       layout::Align::kCenter, false},
      {"lblCal", layout::Face::kArial, 9.75, true, layout::kLightGrey, layout::kSysWindowText,
       layout::Align::kCenter, true},
      {"lbl4", layout::Face::kArial, 8.25, true, layout::kLightGrey, layout::kSysWindowText,
       layout::Align::kCenter, true},
      {"txtRew2", layout::Face::kMsSansSerif, 8.25, false, layout::kSysWindow,
       layout::kSysWindowText, layout::Align::kLeft, true},
      {"txtYN1", layout::Face::kArial, 8.25, true, vantrel::kWhite, layout::kBlack,
       layout::Align::kCenter, true},
      {"txtYN3", layout::Face::kArial, 8.25, true, layout::kSysWindow, layout::kSysWindowText,
       layout::Align::kCenter, true},
      {"Picture1", layout::Face::kMsSansSerif, 8.25, false, layout::kSysWindow,
       layout::kSysWindowText, layout::Align::kLeft, false},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    const layout::Control &c = Get(k.name);
    EXPECT_EQ(c.font.face, k.face);
    EXPECT_EQ(c.font.points, k.points);
    EXPECT_EQ(c.font.bold, k.bold);
    EXPECT_EQ(c.back, k.back);
    EXPECT_EQ(c.text, k.text);
    EXPECT_EQ(c.align, k.align);
    EXPECT_EQ(c.border, k.border);
  }
  // The caption of lbl2 needs more than one line and its label is 495 twips high, against 255 for
  // lblClose, which stays on a single line.
  EXPECT_TRUE(Get("lbl2").wraps);
  EXPECT_FALSE(Get("lblClose").wraps);
  EXPECT_EQ(Get("Picture1").pointer, layout::Pointer::kHand);
  EXPECT_EQ(Get("lblClear").pointer, layout::Pointer::kArrow);
  // Faces gives a list of font names for a face; only the first entry is fixed here, so the names
  // after it may change without failing this test.
  EXPECT_EQ(layout::Faces(layout::Face::kArial).front(), "Arial");
  EXPECT_EQ(layout::Faces(layout::Face::kMsSansSerif).front(), "MS Sans Serif");
}

// Each value box is named by the caption on its row and, in the returns
// grid, also by the header of its column; nothing else names anything.
TEST(ControlTable, LabelsEachBoxByItsRowCaptionAndColumnHeader) {
  // The order within each list matters: the column header stands before the row caption, because
  // the loop below meets labels in table order and Label15 to Label18 come before Label12.
  const std::map<std::string_view, std::vector<std::string_view>> expected = {
      {"txtPA", {"Label4"}},
      {"txtPB", {"Label6"}},
      {"txtPC", {"Label5"}},
      {"txttrace1", {"Label9"}},
      {"txtTrace2", {"Label7"}},
      {"txtTarget1", {"Label11"}},
      {"txtTarget2", {"Label8"}},
      {"txtTarget3", {"Label10"}},
      {"txtRisk1", {"Label15", "Label12"}},
      {"txtRew1", {"Label16", "Label12"}},
      {"txtRatio1", {"Label17", "Label12"}},
      {"txtYN1", {"Label18", "Label12"}},
      {"txtRisk2", {"Label15", "Label14"}},
      {"txtRew2", {"Label16", "Label14"}},
      {"txtRatio2", {"Label17", "Label14"}},
      {"txtYN2", {"Label18", "Label14"}},
      {"txtRisk3", {"Label15", "Label13"}},
      {"txtRew3", {"Label16", "Label13"}},
      {"txtRatio3", {"Label17", "Label13"}},
      {"txtYN3", {"Label18", "Label13"}},
  };
  std::map<std::string_view, std::vector<std::string_view>> labelled;
  // Here box and label are both indices into kControls, not box numbers. The loops run one step
  // beyond the table at either end on purpose: IsLabelOf has to answer false for -1 and
  // kControlCount, since a true answer leads straight to indexing the table.
  for (int box = -1; box <= layout::kControlCount; ++box)
    for (int label = -1; label <= layout::kControlCount; ++label)
      if (layout::IsLabelOf(label, box))
        labelled[layout::kControls[static_cast<std::size_t>(box)].name].push_back(
            layout::kControls[static_cast<std::size_t>(label)].name);
  // An entry in labelled appears only once a label is found, so comparing the whole maps also
  // catches a relation too many, such as a caption naming a button or a frame.
  EXPECT_EQ(labelled, expected);
  EXPECT_EQ(Get("Image1").accessible, "Vantrel logo");
}

// What a screen reader calls each value box in each language, written out
// here rather than derived, so that a box given another box's name is
// caught; the names must tell the twenty boxes apart, since a reader
// announces a box by it.
TEST(ControlTable, NamesEachValueBoxForAScreenReaderApart) {
  using Names = std::map<std::string_view, std::string_view>;
  // One entry per language: the catalogue to build the controls from, held by reference, and the
  // names expected from it.
  const struct {
    const char *language;
    const vantrel::texts::Catalogue &texts;
    Names expected;
  } languages[] = {
      {"English",
       vantrel::texts::kEnglish,
       {
           {"txtPA", "Point A"},
           {"txtPB", "Point B"},
           {"txtPC", "Point C"},
           {"txttrace1", "Retracement 0.382"},
           {"txtTrace2", "Retracement 0.618"},
           {"txtTarget1", "Target 1"},
           {"txtTarget2", "Target 2"},
           {"txtTarget3", "Target 3"},
           {"txtRisk1", "Target 1 risk"},
           {"txtRew1", "Target 1 reward"},
           {"txtRatio1", "Target 1 ratio"},
           {"txtYN1", "Target 1 verdict"},
           {"txtRisk2", "Target 2 risk"},
           {"txtRew2", "Target 2 reward"},
           {"txtRatio2", "Target 2 ratio"},
           {"txtYN2", "Target 2 verdict"},
           {"txtRisk3", "Target 3 risk"},
           {"txtRew3", "Target 3 reward"},
           {"txtRatio3", "Target 3 ratio"},
           {"txtYN3", "Target 3 verdict"},
       }},
      {"German",
       vantrel::texts::kGerman,
       {
           {"txtPA", "Punkt A"},
           {"txtPB", "Punkt B"},
           {"txtPC", "Punkt C"},
           {"txttrace1", "Retracement 0.382"},
           {"txtTrace2", "Retracement 0.618"},
           {"txtTarget1", "Ziel 1"},
           {"txtTarget2", "Ziel 2"},
           {"txtTarget3", "Ziel 3"},
           {"txtRisk1", "Ziel 1 Risiko"},
           {"txtRew1", "Ziel 1 Chance"},
           {"txtRatio1", "Ziel 1 CRV"},
           {"txtYN1", "Ziel 1 Trade ja/nein"},
           {"txtRisk2", "Ziel 2 Risiko"},
           {"txtRew2", "Ziel 2 Chance"},
           {"txtRatio2", "Ziel 2 CRV"},
           {"txtYN2", "Ziel 2 Trade ja/nein"},
           {"txtRisk3", "Ziel 3 Risiko"},
           {"txtRew3", "Ziel 3 Chance"},
           {"txtRatio3", "Ziel 3 CRV"},
           {"txtYN3", "Ziel 3 Trade ja/nein"},
       }},
  };
  for (const auto &l : languages) {
    SCOPED_TRACE(l.language);
    // Builds the control table anew with this language's texts. It is indexed through the same
    // kBoxControls below, so the order of the controls must not depend on the language.
    const auto controls = layout::Controls(l.texts);
    Names named;
    // Counts how many boxes share a name. The comparison with the expected names would still pass
    // if the same name were written for two boxes in both places; this count would not.
    std::map<std::string_view, int> uses;
    for (const int i : layout::kBoxControls) {
      const layout::Control &c = controls[static_cast<std::size_t>(i)];
      named[c.name] = c.accessible;
      ++uses[c.accessible];
    }
    EXPECT_EQ(named, l.expected);
    for (const auto &[name, count] : uses)
      EXPECT_EQ(count, 1) << '"' << name << "\" names " << count << " boxes";
  }
  // The controls a reader reaches besides the boxes: the banner, and the
  // button labels in browse mode, by their captions.
  EXPECT_EQ(Get("Picture1").accessible, "Learn more about Vantrel");
  // These labels have no separate spoken name, so a changed caption has to change the accessible
  // name with it.
  for (const char *button : {"lblClear", "lblCal", "lbl2", "lbl4", "lblClose"})
    EXPECT_EQ(Get(button).accessible, Get(button).caption) << button;
}

}  // namespace

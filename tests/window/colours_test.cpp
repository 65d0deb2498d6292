// The colour rule: WCAG contrast, the readable text colour, and the window's
// colours on the standard light desktop, a dark one and a high-contrast one.
#include "window/colours.h"

#include <string>

#include <gtest/gtest.h>

#include "window/layout.h"

namespace {

namespace colours = vantrel::colours;
namespace layout = vantrel::layout;
using vantrel::OleColor;

struct ContrastCase {
  const char *name;
  OleColor a, b;
  double ratio;
};

// Ratios as WCAG 2 gives them, to two decimals.
constexpr ContrastCase kContrasts[] = {
    {"black on white", layout::kBlack, vantrel::kWhite, 21.0},
    {"white on white", vantrel::kWhite, vantrel::kWhite, 1.0},
    {"grey 0x767676 on white", 0x00767676, vantrel::kWhite, 4.54},
    {"light blue on white (fr2)", vantrel::kLightBlue, vantrel::kWhite, 3.26},
    {"blue on white (the headers)", layout::kBlue, vantrel::kWhite, 8.59},
    {"black on red", layout::kBlack, vantrel::kRed, 5.25},
    {"black on light grey", layout::kBlack, layout::kLightGrey, 15.91},
};

TEST(Contrast, AsWcagGivesIt) {
  for (const auto &c : kContrasts) {
    EXPECT_NEAR(colours::Contrast(c.a, c.b), c.ratio, 0.005) << c.name;
    EXPECT_EQ(colours::Contrast(c.a, c.b), colours::Contrast(c.b, c.a)) << c.name;
  }
}

struct ReadableCase {
  const char *name;
  OleColor text, back, shown;
};

constexpr ReadableCase kReadables[] = {
    {"black on white stays", layout::kBlack, vantrel::kWhite, layout::kBlack},
    {"blue on white stays", layout::kBlue, vantrel::kWhite, layout::kBlue},
    {"grey 0x767676 on white stays", 0x00767676, vantrel::kWhite, 0x00767676},
    {"near-white on white turns black", 0x00ECEEEE, vantrel::kWhite, layout::kBlack},
    {"light blue on white turns black", vantrel::kLightBlue, vantrel::kWhite, layout::kBlack},
    {"near-white on light grey turns black", 0x00ECEEEE, layout::kLightGrey, layout::kBlack},
    {"black on a dark grey turns white", layout::kBlack, 0x00303030, vantrel::kWhite},
    {"white on red turns black", vantrel::kWhite, vantrel::kRed, layout::kBlack},
    {"grey on mid grey: black, a little better than white", 0x00808080, 0x00777777, layout::kBlack},
};

TEST(Readable, KeepsReadableTextAndDrawsTheRestInBlackOrWhite) {
  for (const auto &c : kReadables) {
    const OleColor shown = colours::Readable(c.text, c.back);
    EXPECT_EQ(shown, c.shown) << c.name << ": 0x" << std::hex << shown;
    EXPECT_GE(colours::Contrast(shown, c.back), colours::kReadable) << c.name;
  }
}

TEST(Readable, ReachesTheMinimumOnEveryGrey) {
  for (int v = 0; v < 256; v += 5) {
    const OleColor back = static_cast<OleColor>(v * 0x010101);
    for (const OleColor text : {back, vantrel::kLightBlue, vantrel::kRed, 0x00808080u})
      EXPECT_GE(colours::Contrast(colours::Readable(text, back), back), colours::kReadable)
          << std::hex << text << " on " << back;
  }
}

// Desktops by their system colours: window background, window text,
// button text.
struct Desktop {
  const char *name;
  OleColor window, window_text, button_text;
  bool as_laid_out;
};

constexpr Desktop kDesktops[] = {
    {"standard light", vantrel::kWhite, layout::kBlack, layout::kBlack, true},
    // Its text on the red verdict box reads 3.1:1: not the layout's desktop.
    {"light with grey text", 0x00FCFCFC, 0x00363432, 0x00363432, false},
    {"Adwaita dark", 0x002D2D2D, 0x00ECEEEE, 0x00ECEEEE, false},
    {"high contrast black", layout::kBlack, vantrel::kWhite, vantrel::kWhite, false},
    {"dark boxes, black labels", 0x00202020, vantrel::kWhite, layout::kBlack, false},
};

colours::Scheme SchemeOf(const Desktop &d) {
  return colours::Scheme([&d](int index) {
    switch (index) {
      case 0x05:
        return d.window;
      case 0x08:
        return d.window_text;
      case 0x12:
        return d.button_text;
      default:
        ADD_FAILURE() << "asked for system colour " << index;
        return vantrel::kWhite;
    }
  });
}

TEST(Scheme, ResolvesSystemColoursAndKeepsPlainOnes) {
  const colours::Scheme s = SchemeOf(kDesktops[2]);
  EXPECT_EQ(s.Resolve(layout::kSysWindow), 0x002D2D2Du);
  EXPECT_EQ(s.Resolve(layout::kSysWindowText), 0x00ECEEEEu);
  EXPECT_EQ(s.Resolve(layout::kSysButtonText), 0x00ECEEEEu);
  EXPECT_EQ(s.Resolve(vantrel::kLightBlue), vantrel::kLightBlue);
  EXPECT_EQ(s.Resolve(0x80000001), 0x002D2D2Du);  // not the layout's: the window background
}

// On the desktops the layout was made for, every colour as laid out; on
// any other, every text of the table, and of a verdict box on each of its
// colours, reaches the minimum.
TEST(Scheme, EveryTextReadableUnlessTheDesktopIsTheLayoutsOwn) {
  for (const Desktop &d : kDesktops) {
    const colours::Scheme s = SchemeOf(d);
    EXPECT_EQ(s.AsLaidOut(), d.as_laid_out) << d.name;
    for (const layout::Control &c : layout::kControls) {
      std::vector<OleColor> backs{c.back};
      if (c.kind == layout::Kind::kVerdict)
        backs.insert(backs.end(), {vantrel::kWhite, vantrel::kLightBlue, vantrel::kRed});
      for (const OleColor back : backs) {
        const OleColor text = s.Text(c.text, back);
        const std::string where = std::string(d.name) + ", " + std::string(c.name);
        if (d.as_laid_out) {
          EXPECT_EQ(text, s.Resolve(c.text)) << where;
        } else {
          EXPECT_GE(colours::Contrast(text, s.Resolve(back)), colours::kReadable) << where;
          // Readable text keeps its colour: the frames' blue, the boxes' text.
          if (colours::Contrast(s.Resolve(c.text), s.Resolve(back)) >= colours::kReadable) {
            EXPECT_EQ(text, s.Resolve(c.text)) << where;
          }
        }
      }
    }
  }
}

}  // namespace

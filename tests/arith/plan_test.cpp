#include "arith/plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arith/numtext.h"

namespace vantrel {
namespace {

BoxValues Typed(std::string a, std::string b, std::string c) {
  BoxValues boxes;
  boxes.text[kPA] = std::move(a);
  boxes.text[kPB] = std::move(b);
  boxes.text[kPC] = std::move(c);
  return boxes;
}

constexpr const char *kBoxNames[kBoxCount] = {
    "txtPA",   "txtPB",    "txtPC",    "txttrace1", "txtTrace2", "txtTarget1", "txtTarget2",
    "txtTarget3", "txtRisk1", "txtRisk2", "txtRisk3", "txtRew1",  "txtRew2",    "txtRew3",
    "txtRatio1", "txtRatio2", "txtRatio3", "txtYN1",  "txtYN2",    "txtYN3"};

struct PlanCase {
  const char *name;
  std::string_view mask;
  std::array<const char *, 3> typed;
  std::array<const char *, kBoxCount> shown;
};

void PrintTo(const PlanCase &c, std::ostream *os) { *os << c.name; }

class CalculatePlanExample : public ::testing::TestWithParam<PlanCase> {};

TEST_P(CalculatePlanExample, ShowsEveryBox) {
  const auto &c = GetParam();
  BoxValues boxes = Typed(c.typed[0], c.typed[1], c.typed[2]);
  ASSERT_EQ(CalculatePlan(boxes, c.mask), std::nullopt);
  for (int box = 0; box < kBoxCount; ++box)
    EXPECT_EQ(boxes.text[box], c.shown[box]) << kBoxNames[box];
  for (int i = 0; i < 3; ++i) {
    const bool trade = boxes.text[kYN1 + i] == kTrade;
    EXPECT_EQ(boxes.verdict_color[i], trade ? kLightBlue : kRed) << kBoxNames[kYN1 + i];
  }
  // The plan is a fixed point of itself.
  BoxValues again = boxes;
  ASSERT_EQ(CalculatePlan(again, c.mask), std::nullopt);
  EXPECT_EQ(again, boxes);
}

constexpr const char *T = "Trade";
constexpr const char *N = "Dont Trade";

INSTANTIATE_TEST_SUITE_P(
    Examples, CalculatePlanExample,
    ::testing::Values(
        PlanCase{"E1_up_move_empty_C_4", kMask4, {"1.2", "1.3", ""},
                 {"1.2", "1.3", "1.2618", "1.2618", "1.2382", "1.3236", "1.3618", "1.4236", ".0236",
                  ".0236", ".0236", ".0618", ".1", ".1618", "2.6", "4.2", "6.9", T, T, T}},
        PlanCase{"E2_up_move_empty_C_2", kMask2, {"1.2", "1.3", ""},
                 {"1.2", "1.3", "1.26", "1.26", "1.24", "1.32", "1.36", "1.42", ".02", ".02", ".02",
                  ".06", ".1", ".16", "3.", "5.", "8.", T, T, T}},
        PlanCase{"E3_down_move_4", kMask4, {"1.3", "1.2", "1.25"},
                 {"1.3", "1.2", "1.25", "1.2382", "1.2618", "1.1882", "1.15", "1.0882", "-.0236",
                  "-.0236", "-.0236", "-.05", "-.0882", "-.15", "2.1", "3.7", "6.4", T, T, T}},
        PlanCase{"E4_ratio_shown_2_4", kMask4, {"1.2", "1.3", "1.2481"},
                 {"1.2", "1.3", "1.2481", "1.2618", "1.2382", "1.3099", "1.3481", "1.4099", ".0236",
                  ".0236", ".0236", ".0481", ".0863", ".1481", "2.", "3.7", "6.3", N, T, T}},
        PlanCase{"E5_same_prices_2", kMask2, {"1.2", "1.3", "1.2481"},
                 {"1.2", "1.3", "1.25", "1.26", "1.24", "1.31", "1.35", "1.41", ".02", ".02", ".02",
                  ".05", ".09", ".15", "2.5", "4.5", "7.5", T, T, T}},
        PlanCase{"E6_A_equals_B_4", kMask4, {"1.5", "1.5", "1.6"},
                 {"1.5", "1.5", "1.6", "1.5", "1.5", "1.6", "1.6", "1.6", "0", "0", "0", ".1", ".1",
                  ".1", "0", "0", "0", N, N, N}},
        PlanCase{"E7_levels_render_alike_4", kMask4, {"1.2", "1.2002", ""},
                 {"1.2", "1.2002", "1.2001", "1.2001", "1.2001", "1.2002", "1.2003", "1.2004", "0",
                  "0", "0", ".0001", ".0002", ".0003", "0", "0", "0", N, N, N}},
        PlanCase{"E8_whole_numbers_4", kMask4, {"1", "2", ""},
                 {"1.", "2.", "1.618", "1.618", "1.382", "2.236", "2.618", "3.236", ".236", ".236",
                  ".236", ".618", "1.", "1.618", "2.6", "4.2", "6.9", T, T, T}},
        PlanCase{"E9_five_integer_digits_4", kMask4, {"10000", "12000", "11000"},
                 {"10000.", "12000.", "11000.", "11236.", "10764.", "12236.", "13000.", "14236.",
                  "472.", "472.", "472.", "1000.", "1764.", "3000.", "2.1", "3.7", "6.4", T, T, T}},
        PlanCase{"E10_points_rendered_first_2", kMask2, {"1.2345", "1.3456", "1.3"},
                 {"1.23", "1.35", "1.3", "1.3", "1.28", "1.37", "1.42", "1.49", ".02", ".02", ".02",
                  ".07", ".12", ".19", "3.5", "6.", "9.5", T, T, T}},
        PlanCase{"E11_negative_ratios_4", kMask4, {"1.2", "1.3", "1.15"},
                 {"1.2", "1.3", "1.15", "1.2618", "1.2382", "1.2118", "1.25", "1.3118", ".0236",
                  ".0236", ".0236", "-.05", "-.0118", ".05", "-2.1", "-.5", "2.1", N, N, T}},
        PlanCase{"ratio_exactly_2_4", kMask4, {"1.2", "1.2003", ""},
                 {"1.2", "1.2003", "1.2002", "1.2002", "1.2001", "1.2004", "1.2005", "1.2007",
                  ".0001", ".0001", ".0001", ".0002", ".0003", ".0005", "2.", "3.", "5.", N, T, T}},
        PlanCase{"zero_reward_by_division_2", kMask2, {"1.2", "1.3", "1.2"},
                 {"1.2", "1.3", "1.2", "1.26", "1.24", "1.26", "1.3", "1.36", ".02", ".02", ".02",
                  "0", ".04", ".1", "0", "2.", "5.", N, N, T}},
        PlanCase{"zero_points_4", kMask4, {"0", "0.00001", "-0"},
                 {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                  "0", N, N, N}}),
    [](const auto &info) { return std::string(info.param.name); });

// Sentinels show which boxes a failed run left alone.
BoxValues Sentinels(std::string a, std::string b, std::string c) {
  BoxValues boxes = Typed(std::move(a), std::move(b), std::move(c));
  for (int box = kTrace1; box < kBoxCount; ++box) boxes.text[box] = "old";
  boxes.verdict_color = {kWhite, kWhite, kWhite};
  return boxes;
}

TEST(CalculatePlanFailure, MoveTooLargeStopsAtTheFirstLevel) {
  const std::string big = "1" + std::string(308, '0');  // 1e308
  BoxValues boxes = Sentinels("-" + big, big, "");
  EXPECT_EQ(CalculatePlan(boxes, kMask4), (PlanFailure{3, PlanError::kOverflow}));
  EXPECT_EQ(boxes.text[kPA], "-1" + std::string(308, '0') + ".");
  EXPECT_EQ(boxes.text[kPB], "1" + std::string(308, '0') + ".");
  EXPECT_EQ(boxes.text[kPC], "");
  for (int box = kTrace1; box < kBoxCount; ++box) EXPECT_EQ(boxes.text[box], "old");
  EXPECT_EQ(boxes.verdict_color, (std::array<OleColor, 3>{kWhite, kWhite, kWhite}));
}

TEST(CalculatePlanFailure, PointWhoseTextWouldNotReadBack) {
  // The largest double: its 15-digit rendering lies beyond it.
  BoxValues boxes = Sentinels("179769313486231570" + std::string(291, '0'), "1", "");
  const BoxValues before = boxes;
  EXPECT_EQ(CalculatePlan(boxes, kMask2), (PlanFailure{1, PlanError::kOverflow}));
  EXPECT_EQ(boxes, before);
}

TEST(CalculatePlanFailure, QuotientTooLarge) {
  BoxValues boxes = Sentinels("0", "0.001", "1" + std::string(308, '0'));
  EXPECT_EQ(CalculatePlan(boxes, kMask4), (PlanFailure{15, PlanError::kOverflow}));
  EXPECT_EQ(boxes.text[kRisk1], ".0002");
  EXPECT_EQ(boxes.text[kRatio1], "old");
}

TEST(CalculatePlanFailure, UnreadablePoint) {
  BoxValues boxes = Sentinels("1", "2", "abc");
  EXPECT_EQ(CalculatePlan(boxes, kMask4), (PlanFailure{5, PlanError::kUnreadable}));
  EXPECT_EQ(boxes.text[kTrace2], "1.382");
  EXPECT_EQ(boxes.text[kPC], "abc");
  EXPECT_EQ(boxes.text[kTarget1], "old");

  BoxValues empty_a = Sentinels("", "2", "");
  EXPECT_EQ(CalculatePlan(empty_a, kMask4), (PlanFailure{1, PlanError::kUnreadable}));
}

}  // namespace
}  // namespace vantrel

/*
 * Runs CalculatePlan on typed Point texts and checks what it leaves in the boxes. The shared
 * examples check complete plans, verdict colours included, and run each result through the plan
 * again. The failure tests fill the output boxes with sentinels first, so that they can tell what
 * was written before the run stopped.
 */
#include "arith/plan.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arith/numtext.h"

#include "plan_examples.h"

namespace vantrel {

namespace {

BoxValues Typed(std::string a, std::string b, std::string c) {
  BoxValues boxes;
  boxes.text[kPA] = std::move(a);
  boxes.text[kPB] = std::move(b);
  boxes.text[kPC] = std::move(c);
  return boxes;
}

// Names for failure messages, indexed by box number, so their order must follow the box constants.
constexpr const char *kBoxNames[kBoxCount] = {
    "txtPA",      "txtPB",     "txtPC",     "txttrace1", "txtTrace2", "txtTarget1", "txtTarget2",
    "txtTarget3", "txtRisk1",  "txtRisk2",  "txtRisk3",  "txtRew1",   "txtRew2",    "txtRew3",
    "txtRatio1",  "txtRatio2", "txtRatio3", "txtYN1",    "txtYN2",    "txtYN3"};

using testing::PlanExample;

class CalculatePlanExample : public ::testing::TestWithParam<PlanExample> {};

TEST_P(CalculatePlanExample, ShowsEveryBox) {
  const auto &c = GetParam();
  const auto mask = c.two_decimals ? kMask2 : kMask4;
  BoxValues boxes = Typed(c.typed[0], c.typed[1], c.typed[2]);
  ASSERT_EQ(CalculatePlan(boxes, mask), std::nullopt);
  for (int box = 0; box < kBoxCount; ++box)
    EXPECT_EQ(boxes.text[box], c.shown[box]) << kBoxNames[box];
  for (int i = 0; i < 3; ++i) {
    const bool trade = boxes.text[kYN1 + i] == kTrade;
    EXPECT_EQ(boxes.verdict_color[i], trade ? kLightBlue : kRed) << kBoxNames[kYN1 + i];
  }
  // The plan is a fixed point of itself.
  BoxValues again = boxes;
  // The second run starts from the Point texts as the first one left them, already masked;
  // rounding them must not shift any box.
  ASSERT_EQ(CalculatePlan(again, mask), std::nullopt);
  EXPECT_EQ(again, boxes);
}

INSTANTIATE_TEST_SUITE_P(Examples, CalculatePlanExample,
                         ::testing::ValuesIn(testing::kPlanExamples),
                         [](const auto &info) { return std::string(info.param.name); });

// Sentinels show which boxes a failed run left alone.
BoxValues Sentinels(std::string a, std::string b, std::string c) {
  BoxValues boxes = Typed(std::move(a), std::move(b), std::move(c));
  for (int box = kTrace1; box < kBoxCount; ++box) boxes.text[box] = "old";
  boxes.verdict_color = {kWhite, kWhite, kWhite};
  return boxes;
}

// From -1e308 to 1e308 the move is 2e308, beyond the largest double of about 1.8e308. Points A and
// B are already rewritten in masked form by then.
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
  // Nothing may be written here, not even Point A's own text, since its rendering couldn't be read
  // again.
  const BoxValues before = boxes;
  EXPECT_EQ(CalculatePlan(boxes, kMask2), (PlanFailure{1, PlanError::kOverflow}));
  EXPECT_EQ(boxes, before);
}

// Dividing a reward of about 1e308 by a risk of .0002 gives about 5e311, which overflows; the risk
// is already in its box.
TEST(CalculatePlanFailure, QuotientTooLarge) {
  BoxValues boxes = Sentinels("0", "0.001", "1" + std::string(308, '0'));
  EXPECT_EQ(CalculatePlan(boxes, kMask4), (PlanFailure{15, PlanError::kOverflow}));
  EXPECT_EQ(boxes.text[kRisk1], ".0002");
  EXPECT_EQ(boxes.text[kRatio1], "old");
}

// Point C is read after the trace levels are written, so they stay, while C keeps its text and the
// targets are untouched.
TEST(CalculatePlanFailure, UnreadablePoint) {
  BoxValues boxes = Sentinels("1", "2", "abc");
  EXPECT_EQ(CalculatePlan(boxes, kMask4), (PlanFailure{5, PlanError::kUnreadable}));
  EXPECT_EQ(boxes.text[kTrace2], "1.382");
  EXPECT_EQ(boxes.text[kPC], "abc");
  EXPECT_EQ(boxes.text[kTarget1], "old");

  // An empty Point A is an error, unlike the empty Point C in the overflow tests.
  BoxValues empty_a = Sentinels("", "2", "");
  EXPECT_EQ(CalculatePlan(empty_a, kMask4), (PlanFailure{1, PlanError::kUnreadable}));
}

}  // namespace
}  // namespace vantrel

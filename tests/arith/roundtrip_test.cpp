// Properties over a large, reproducible sample of doubles: every rendering
// reads back as the value rounded by the rule, and renders to itself again;
// and a plan computed from its own output does not move.
#include <bit>
#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "arith/numtext.h"
#include "arith/plan.h"

#include "oracle.h"

namespace vantrel {
namespace {

constexpr std::string_view kMasks[] = {kMask4, kMask2, kMaskRatio};

std::vector<double> SampleDoubles() {
  std::mt19937_64 rng(20261222);
  std::vector<double> out = {0.0, -0.0, 1.0, -1.0, DBL_MIN, DBL_TRUE_MIN, 1e15, 1e16, 0.05, 0.005,
                             0.0005, 0.00005, 0.15, 2.05, 2.25, 1e308,
                             // exact halves at the 15th digit, which go to even
                             100000000000000.5, 100000000000001.5, 999999999999999.5,
                             0.1000000000000005, 1e-8, 9.99999999999999e-9};
  std::uniform_int_distribution<int> exponent(-8, 20);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 40000; ++i) {
    // Any bit pattern: all magnitudes, signs and subnormals.
    const double raw = std::bit_cast<double>(rng());
    if (std::isfinite(raw)) out.push_back(raw);
    // Ordinary prices, ten to the -8 up to ten to the 20.
    const double price = unit(rng) * std::pow(10.0, exponent(rng));
    out.push_back(rng() & 1 ? -price : price);
    // Near a half at the last decimal of a mask: the half itself and its
    // neighbouring doubles.
    const int decimals = 1 + static_cast<int>(rng() % 4);
    const double half = (static_cast<double>(rng() % 100000) + 0.5) / std::pow(10.0, decimals);
    out.push_back(half);
    out.push_back(std::nextafter(half, 0.0));
    out.push_back(-std::nextafter(half, HUGE_VAL));
  }
  return out;
}

TEST(Rendering, ReadsBackAsTheRoundedValueAndRendersToItself) {
  int failures = 0;
  for (const double v : SampleDoubles()) {
    for (const auto mask : kMasks) {
      const std::string text = DotToZero(MaskFormat(v, mask));
      const double rounded = testing::RoundedByRule(v, MaskDecimals(mask));
      if (std::isinf(rounded)) {
        // Only within a hair of the largest double: the plan calls it an overflow.
        EXPECT_FALSE(IsNumericText(text)) << text;
        continue;
      }
      const auto back = ToNumber(text);
      const bool ok = back && *back == rounded && !std::signbit(rounded == 0 ? *back : 0.0) &&
                      DotToZero(MaskFormat(*back, mask)) == text;
      if (!ok && ++failures <= 10)
        ADD_FAILURE() << std::hexfloat << v << " under " << mask << " -> \"" << text << "\"";
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(Plan, RunTwiceOnItsOwnOutputChangesNothing) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> exponent(-5, 6);
  std::uniform_real_distribution<double> unit(-1, 1);
  const auto price = [&] {
    return DotToZero(MaskFormat(unit(rng) * std::pow(10.0, exponent(rng)), "####.######"));
  };
  for (int i = 0; i < 20000; ++i) {
    BoxValues boxes;
    boxes.text[kPA] = price();
    boxes.text[kPB] = price();
    boxes.text[kPC] = rng() % 4 == 0 ? "" : price();
    const auto mask = rng() & 1 ? kMask4 : kMask2;
    ASSERT_EQ(CalculatePlan(boxes, mask), std::nullopt);
    BoxValues again = boxes;
    ASSERT_EQ(CalculatePlan(again, mask), std::nullopt);
    ASSERT_EQ(again, boxes) << boxes.text[kPA] << " " << boxes.text[kPB] << " " << boxes.text[kPC];
  }
}

}  // namespace
}  // namespace vantrel

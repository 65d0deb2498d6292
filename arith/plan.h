#pragma once
// The trade plan: three chart points in, twenty box texts and three verdict
// colours out.
//
// The plan carries no number from one step to the next. Each step reads its
// operands from the texts written before it and writes its result as a
// masked text, so every figure is rounded to the display mask before any
// later step uses it. Computing with unrounded values gives other figures
// and other verdicts.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The twenty value boxes, in their fixed order.
enum Box : int {
  kPA,
  kPB,
  kPC,
  kTrace1,
  kTrace2,
  kTarget1,
  kTarget2,
  kTarget3,
  kRisk1,
  kRisk2,
  kRisk3,
  kRew1,
  kRew2,
  kRew3,
  kRatio1,
  kRatio2,
  kRatio3,
  kYN1,
  kYN2,
  kYN3,
  kBoxCount
};

// The plan's targets: each has a box of its own in every row from kTarget1
// on (its target, risk, reward, ratio and verdict), the rows one after the
// other in that order.
inline constexpr int kTargetCount = kBoxCount - kYN1;
static_assert(kRisk1 - kTarget1 == kTargetCount && kRew1 - kRisk1 == kTargetCount &&
                  kRatio1 - kRew1 == kTargetCount && kYN1 - kRatio1 == kTargetCount &&
                  kBoxCount - kYN1 == kTargetCount,
              "every row of the plan holds one box per target");

// Colours are OLE values, 0x00BBGGRR; a top byte of 0x80 names a desktop
// system colour by the index in its low byte. The verdict colours are the
// plan's; the window's other colours are in window/layout.h.
using OleColor = std::uint32_t;
inline constexpr OleColor kWhite = 0x00FFFFFF;
inline constexpr OleColor kRed = 0x000000FF;
inline constexpr OleColor kLightBlue = 0x00FF8080;

inline constexpr std::string_view kTrade = "Trade";
inline constexpr std::string_view kDontTrade = "Dont Trade";

// Everything the value boxes show: their texts and the back colours of the
// verdict boxes (kYN1 on), all white until a plan colours them.
struct BoxValues {
  using VerdictColors = std::array<OleColor, kTargetCount>;

  std::array<std::string, kBoxCount> text;
  VerdictColors verdict_color = [] {
    VerdictColors white;
    white.fill(kWhite);
    return white;
  }();

  friend bool operator==(const BoxValues &, const BoxValues &) = default;
};

// Why a step of the plan stopped.
enum class PlanError {
  kUnreadable,  // an operand text that is not a number
  kOverflow,    // a result too large for a double, or for its text to read back
  kInvalid,     // a result that is not a number at all
};

struct PlanFailure {
  int step;  // 1..kBoxCount, in the order the plan is computed
  PlanError error;

  friend bool operator==(const PlanFailure &, const PlanFailure &) = default;
};

// Runs the plan on `boxes` under the display mask (kMask4 or kMask2).
// Point A and Point B are expected non-empty, the three points empty or
// numeric. On failure the boxes written by earlier steps keep their new
// texts, the later ones keep what they held, and the failed step is told.
std::optional<PlanFailure> CalculatePlan(BoxValues &boxes, std::string_view mask);

}  // namespace vantrel

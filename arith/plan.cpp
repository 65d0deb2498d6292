#include "arith/plan.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "arith/numtext.h"

namespace vantrel {

namespace {

constexpr double kFirstFactor = 0.382;
constexpr double kSecondFactor = 0.618;
constexpr double kThirdFactor = 1.618;
// Each target lies this many moves from Point C.
constexpr auto kTargetFactors = std::to_array<double>({kSecondFactor, 1, kThirdFactor});
static_assert(kTargetFactors.size() == kTargetCount);
constexpr double kTradeAbove = 2;
constexpr std::string_view kZeroRiskRatio = "0";

// One run of the plan: the boxes, the mask, and the step being carried out.
class Plan {
 public:
  Plan(BoxValues &boxes, std::string_view mask) : boxes_(boxes), mask_(mask) {}

  std::optional<PlanFailure> Run() {
    const auto move = [this] { return Checked(Read(kPB) - Read(kPA)); };
    Step(1, [&] { RenderPoint(kPA); });
    Step(2, [&] { RenderPoint(kPB); });
    Step(3, [&] { Write(kTrace1, Read(kPB) - Checked(move() * kFirstFactor)); });
    Step(4, [&] { Write(kTrace2, Read(kPB) - Checked(move() * kSecondFactor)); });
    Step(5, [&] {
      if (boxes_.text[kPC].empty())
        Set(kPC, boxes_.text[kTrace1]);
      else
        RenderPoint(kPC);
    });
    // From the targets on, each box is a step of its own, in the boxes'
    // order: the targets, the risks, the rewards, the ratios, the verdicts.
    const auto each = [&](int first, auto &&body) {
      for (int i = 0; i < kTargetCount; ++i) Step(first + i + 1, [&] { body(i); });
    };
    each(kTarget1, [&](int i) {
      const double factor = kTargetFactors[static_cast<std::size_t>(i)];
      Write(kTarget1 + i, Read(kPC) + Checked(move() * factor));
    });
    each(kRisk1, [&](int i) {
      // One risk, the same for every target.
      if (i == 0)
        Write(kRisk1, Read(kTrace1) - Read(kTrace2));
      else
        Set(kRisk1 + i, boxes_.text[kRisk1]);
    });
    each(kRew1, [&](int i) { Write(kRew1 + i, Read(kTarget1 + i) - Read(kTrace1)); });
    each(kRatio1, [&](int i) { Ratio(i); });
    each(kYN1, [&](int i) { Verdict(i); });
    return failure_;
  }

 private:
  struct Stop {};

  template <typename F>
  void Step(int step, F &&body) {
    if (failure_) return;
    step_ = step;
    try {
      body();
    } catch (const Stop &) {
    }
  }

  [[noreturn]] void Fail(PlanError error) {
    failure_ = PlanFailure{step_, error};
    throw Stop{};
  }

  // Each text is read once; writing a box forgets what was read from it.
  double Read(int box) {
    auto &value = read_[box];
    if (!value) value = ToNumber(boxes_.text[box]);
    if (!value) Fail(PlanError::kUnreadable);
    return *value;
  }

  void Set(int box, std::string text) {
    boxes_.text[box] = std::move(text);
    read_[box].reset();
  }

  // Every intermediate result is tested before it goes further.
  double Checked(double v) {
    if (std::isnan(v)) Fail(PlanError::kInvalid);
    if (std::isinf(v)) Fail(PlanError::kOverflow);
    return v;
  }

  // A finite value whose 15-digit form lies beyond the largest double would
  // make a text that no later step could read back: that is an overflow too.
  // Only values from 1e308 up come near it.
  std::string Render(double v, std::string_view mask) {
    std::string text = DotToZero(MaskFormat(Checked(v), mask));
    if (std::fabs(v) >= 1e308 && !IsNumericText(text)) Fail(PlanError::kOverflow);
    return text;
  }

  void Write(int box, double v) { Set(box, Render(v, mask_)); }

  void RenderPoint(int box) { Write(box, Read(box)); }

  void Ratio(int i) {
    const double risk = Read(kRisk1 + i);
    if (risk == 0) {
      Set(kRatio1 + i, std::string(kZeroRiskRatio));
      return;
    }
    Set(kRatio1 + i, Render(Read(kRew1 + i) / risk, kMaskRatio));
  }

  void Verdict(int i) {
    const bool trade = Read(kRatio1 + i) > kTradeAbove;
    boxes_.text[kYN1 + i] = trade ? kTrade : kDontTrade;
    boxes_.verdict_color[i] = trade ? kLightBlue : kRed;
  }

  BoxValues &boxes_;
  std::string_view mask_;
  int step_ = 0;
  std::optional<PlanFailure> failure_;
  std::array<std::optional<double>, kBoxCount> read_;
};

}  // namespace

std::optional<PlanFailure> CalculatePlan(BoxValues &boxes, std::string_view mask) {
  return Plan(boxes, mask).Run();
}

}  // namespace vantrel

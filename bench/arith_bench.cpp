// The number texts and a whole plan, beside a plain snprintf/strtod baseline.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "arith/numtext.h"
#include "arith/plan.h"

namespace {

using namespace vantrel;

// Each magnitude lies between 1e-8 and 1e15, so SignificantDigits stays on its integer path and
// ExactDigits is not timed.
const std::vector<double> &Values() {
  static const std::vector<double> values = {1.2618,  0.0236, -0.05,           12345.6789, 1.3236,
                                             11236.0, 0.1618, 2.0381355932203, 1.2,        0.0001};
  return values;
}

// At most 15 significant digits and 22 decimals each, so ToNumber finishes with one division and
// skips FixedToDouble.
const std::vector<std::string> &Texts() {
  static const std::vector<std::string> texts = {"1.2618", ".0236", "-.05", "12345.6789", "1.3236",
                                                 "11236.", ".1618", "2.",   "1.2",        ".0001"};
  return texts;
}

void BM_MaskFormat(benchmark::State &state) {
  std::size_t i = 0;
  for (auto _ : state) {
    auto text = DotToZero(MaskFormat(Values()[i++ % Values().size()], kMask4));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_MaskFormat);

void BM_SnprintfBaseline(benchmark::State &state) {
  std::size_t i = 0;
  for (auto _ : state) {
    char buf[64];
    // Fixed notation keeps trailing zeros: 1.2 gives "1.2000" here, but "1.2" through the mask.
    std::snprintf(buf, sizeof buf, "%.4f", Values()[i++ % Values().size()]);
    std::string text(buf);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_SnprintfBaseline);

void BM_ToNumber(benchmark::State &state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ToNumber(Texts()[i++ % Texts().size()]));
}
BENCHMARK(BM_ToNumber);

void BM_StrtodBaseline(benchmark::State &state) {
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(std::strtod(Texts()[i++ % Texts().size()].c_str(), nullptr));
}
BENCHMARK(BM_StrtodBaseline);

void BM_ToNumberMegabyte(benchmark::State &state) {
  std::string text(1 << 20, '3');
  // The point leaves 1048565 decimals, far past the 22 that one division allows, so both the scan
  // and FixedToDouble read the whole text.
  text[10] = '.';
  for (auto _ : state) benchmark::DoNotOptimize(ToNumber(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ToNumberMegabyte);

void BM_CalculatePlan(benchmark::State &state) {
  const std::string_view mask = state.range(0) == 4 ? kMask4 : kMask2;
  for (auto _ : state) {
    // The plan writes its points back, so each run needs fresh boxes: under kMask2 Point C becomes
    // "1.25", and a second run would start from that instead of 1.2481. Filling them is part of
    // the time.
    BoxValues boxes;
    boxes.text[kPA] = "1.2";
    boxes.text[kPB] = "1.3";
    boxes.text[kPC] = "1.2481";
    benchmark::DoNotOptimize(CalculatePlan(boxes, mask));
    benchmark::DoNotOptimize(boxes);
  }
}
// Argument 4 selects kMask4; 2 falls to kMask2.
BENCHMARK(BM_CalculatePlan)->Arg(4)->Arg(2);

}  // namespace

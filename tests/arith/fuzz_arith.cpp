// libFuzzer target: arbitrary bytes as the three Point texts and the mask.
// Checks the properties the plan rests on and that nothing crashes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "arith/numtext.h"
#include "arith/plan.h"

#include "oracle.h"

using namespace vantrel;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckRendering(double v, std::string_view mask) {
  const std::string text = DotToZero(MaskFormat(v, mask));
  const double rounded = vantrel::testing::RoundedByRule(v, MaskDecimals(mask));
  if (std::isinf(rounded)) return Require(!IsNumericText(text));
  const auto back = ToNumber(text);
  Require(back && *back == rounded);
  Require(DotToZero(MaskFormat(*back, mask)) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view mask = data[0] & 1 ? kMask2 : kMask4;
  std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);

  if (rest.size() >= 8) {
    double v;
    std::memcpy(&v, rest.data(), sizeof v);
    if (std::isfinite(v))
      for (const auto m : {kMask4, kMask2, kMaskRatio}) CheckRendering(v, m);
  }

  BoxValues boxes;
  for (int box = kPA; box <= kPC; ++box) {
    const auto cut = rest.find('\n');
    boxes.text[box] = std::string(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);

    const std::string &text = boxes.text[box];
    const auto number = ToNumber(text);
    Require(IsNumericText(text) == number.has_value());
    if (number) {
      Require(MaskFormat(text, mask) == MaskFormat(*number, mask));
      CheckRendering(*number, mask);
    } else {
      Require(!MaskFormat(text, mask));
    }
    // The window keeps Point boxes empty or numeric.
    if (!number) boxes.text[box].clear();
  }
  if (boxes.text[kPA].empty() || boxes.text[kPB].empty()) return 0;

  if (!CalculatePlan(boxes, mask)) {
    for (int box = kPA; box < kYN1; ++box) Require(IsNumericText(boxes.text[box]));
    BoxValues again = boxes;
    Require(!CalculatePlan(again, mask));
    Require(again == boxes);
  }
  return 0;
}

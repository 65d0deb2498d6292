// libFuzzer target: bytes as a double, the three Point texts and the mask.
// Checks the properties the plan rests on and that nothing crashes.
//
// Byte 0 picks the mask and the input's shape. One input in four is raw:
// bytes 1-8 are both the double and the start of Point A's text. The rest
// are shaped so that most reach the plan: the double's exponent folded into
// the range prices sit in, the Point texts after it, and their bytes mapped
// onto "0123456789.-" (a "\n" still ends a text).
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

// The double of 8 bytes, its biased exponent folded into 2^-27 .. 2^50
// (about 7e-9 to 1e15), the sign and mantissa kept.
double InPriceRange(const std::uint8_t *bytes) {
  std::uint64_t bits;
  std::memcpy(&bits, bytes, sizeof bits);
  constexpr std::uint64_t kLowest = 1023 - 27, kCount = 27 + 50;
  const std::uint64_t exponent = kLowest + ((bits >> 52) & 0x7FF) % kCount;
  bits = (bits & 0x800FFFFFFFFFFFFF) | exponent << 52;
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Point texts over the characters a number text is made of.
std::string NumberCharacters(std::string_view bytes) {
  constexpr std::string_view kAlphabet = "0123456789.-";
  std::string text(bytes);
  for (char &c : text)
    if (c != '\n' && kAlphabet.find(c) == std::string_view::npos)
      c = kAlphabet[static_cast<unsigned char>(c) % kAlphabet.size()];
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view mask = data[0] & 1 ? kMask2 : kMask4;
  const bool raw = (data[0] & 6) == 0;
  std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);

  std::string shaped;
  if (rest.size() >= 8) {
    double v;
    if (raw) {
      std::memcpy(&v, rest.data(), sizeof v);
    } else {
      v = InPriceRange(data + 1);
      rest.remove_prefix(8);
    }
    if (std::isfinite(v))
      for (const auto m : {kMask4, kMask2, kMaskRatio}) CheckRendering(v, m);
  }
  if (!raw) {
    shaped = NumberCharacters(rest);
    rest = shaped;
  }

  BoxValues boxes;
  for (int box = kPA; box <= kPC; ++box) {
    const auto cut = rest.find('\n');
    boxes.text[box] = std::string(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);

    const std::string &text = boxes.text[box];
    const auto number = ToNumber(text);
    Require(IsNumericText(text) == number.has_value());
    if (number) CheckRendering(*number, mask);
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

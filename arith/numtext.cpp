#include "arith/numtext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace vantrel {

namespace {

constexpr int kSignificant = 15;
// The largest double has 309 integer digits; rounding may carry into one more.
constexpr std::size_t kMaxIntegerDigits = 310;
// Decimals rendered without a heap buffer: more than the fixed masks show.
constexpr std::size_t kStackDecimals = 16;

// What a scan of a number text found.
struct Scan {
  bool nonzero_integer_digit = false;  // tells overflow from underflow
  int significant = 0;                 // digits from the first non-zero one
  int decimals = 0;                    // digits after the point
  std::uint64_t digits = 0;            // their value, while it fits
};

// Syntax shared by ToNumber and IsNumericText.
bool ScanNumber(std::string_view text, Scan &scan) {
  std::size_t i = (!text.empty() && text.front() == '-') ? 1 : 0;
  bool seen_point = false;
  bool seen_digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      seen_digit = true;
      if (scan.significant > 0 || c != '0') {
        if (++scan.significant <= 19)
          scan.digits = scan.digits * 10 + static_cast<unsigned>(c - '0');
        if (!seen_point) scan.nonzero_integer_digit = true;
      }
      if (seen_point) ++scan.decimals;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      return false;
    }
  }
  return seen_digit;
}

// An unsigned 128-bit integer in two 64-bit halves: portable C++, and as
// fast here as a compiler's own 128-bit type.
struct U128 {
  std::uint64_t hi, lo;
};

// a * b, where a * b.hi fits in 64 bits.
constexpr U128 Times(std::uint64_t a, U128 b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  const std::uint64_t a0 = a & kLow32, a1 = a >> 32, b0 = b.lo & kLow32, b1 = b.lo >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t mid = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32) + a * b.hi, (mid << 32) | (p00 & kLow32)};
}

// v >> shift for 0 < shift < 128, when the result fits in 64 bits.
constexpr std::uint64_t Above(U128 v, int shift) {
  if (shift >= 64) return v.hi >> (shift - 64);
  return (v.lo >> shift) | (v.hi << (64 - shift));
}

constexpr bool Bit(U128 v, int i) { return ((i >= 64 ? v.hi >> (i - 64) : v.lo >> i) & 1) != 0; }

// Any of the bits below bit n set?
constexpr bool AnyBelow(U128 v, int n) {
  if (n <= 0) return false;
  if (n >= 64) return v.lo != 0 || (n > 64 && (v.hi & ((std::uint64_t{1} << (n - 64)) - 1)) != 0);
  return (v.lo & ((std::uint64_t{1} << n) - 1)) != 0;
}

// The exact digits are worked out here by hand rather than taken from the
// C++ library: std::to_chars gives the same digits but adds 171 kB to the
// Windows program, and printf there (msvcrt's) rounds exact halves
// differently from glibc's, so the two programs would show different texts.
//
// A non-negative integer of any size, in 32-bit limbs, lowest first.
class BigInteger {
 public:
  explicit BigInteger(std::uint64_t value) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
  }
  bool IsZero() const { return limbs_.empty(); }
  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : limbs_) {
      carry += std::uint64_t{limb} * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  // Divides in place; returns the remainder.
  std::uint32_t Divide(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
      rest = (rest << 32) | *limb;
      *limb = static_cast<std::uint32_t>(rest / divisor);
      rest %= divisor;
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    return static_cast<std::uint32_t>(rest);
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

// SignificantDigits for any finite, non-negative value, from its exact
// decimal expansion: the value is integer * 10^-places, where the integer
// is mantissa * 2^e, or mantissa * 5^-e for a negative e (as many places).
// At most 767 digits; slow beside the integer path, and seldom needed.
int ExactDigits(std::uint64_t bits, char (&digits)[kSignificant]) {
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) mantissa |= std::uint64_t{1} << 52;
  int e = (biased != 0 ? biased : 1) - 1075;
  if (mantissa == 0) {
    std::fill_n(digits, kSignificant, '0');
    return 0;
  }
  BigInteger n(mantissa);
  for (; e >= 31; e -= 31) n.Multiply(std::uint32_t{1} << 31);
  if (e > 0) n.Multiply(std::uint32_t{1} << e);
  constexpr std::uint32_t kPow5[] = {1,       5,        25,        125,       625,
                                     3125,    15625,    78125,     390625,    1953125,
                                     9765625, 48828125, 244140625, 1220703125};
  for (int done = 0; done < -e; done += 13) n.Multiply(kPow5[std::min(13, -e - done)]);
  const int places = std::max(0, -e);

  // The integer's decimal digits, nine at a time from the lowest.
  std::string text;
  while (!n.IsZero()) {
    std::uint32_t chunk = n.Divide(1000000000);
    for (int i = 0; i < 9; ++i, chunk /= 10) text.push_back(static_cast<char>('0' + chunk % 10));
  }
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  std::reverse(text.begin(), text.end());
  int exponent = static_cast<int>(text.size()) - 1 - places;

  if (text.size() <= kSignificant) {
    std::fill_n(digits, kSignificant, '0');
    std::memcpy(digits, text.data(), text.size());
    return exponent;
  }
  // Round half to even at the 15th digit: the rest is exact.
  std::memcpy(digits, text.data(), kSignificant);
  const char next = text[kSignificant];
  const bool beyond = text.find_first_not_of('0', kSignificant + 1) != std::string::npos;
  if (next > '5' || (next == '5' && (beyond || (digits[kSignificant - 1] - '0') % 2 == 1))) {
    int i = kSignificant - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits[0] = '1';
      ++exponent;
    }
  }
  return exponent;
}

// A C++ library without std::bit_cast or a floating-point std::from_chars
// (the one of the WebAssembly build) gets the same from memcpy and strtod:
// strtod rounds correctly, and the locale there is always "C".
std::uint64_t BitsOf(double value) {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<std::uint64_t>(value);
#else
  std::uint64_t bits;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
#endif
}

// The nearest double to a fixed-notation number text: value, ptr and ec
// as std::from_chars(first, last, value, std::chars_format::fixed) gives.
std::from_chars_result FixedToDouble(const char *first, const char *last, double &value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value, std::chars_format::fixed);
#else
  const std::string text(first, last);  // strtod reads up to a NUL
  char *end = nullptr;
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  const char *ptr = first + (end - text.c_str());
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  // Out of range: an infinity, or an underflow all the way to zero. A
  // subnormal result is a value as from_chars gives it.
  if (errno == ERANGE && (std::isinf(read) || read == 0))
    return {ptr, std::errc::result_out_of_range};
  value = read;
  return {ptr, std::errc{}};
#endif
}

// The 15 significant digits of a finite, non-negative value, rounded as
// printf("%.14e") rounds (exact halves to even), and the decimal exponent
// of the first digit.
//
// Prices sit between 2^-26 (about 1.5e-8) and 1e15, where the value times a
// power of ten up to 10^22 fits in 128 bits exactly; that case is worked out
// in integers. Anything else goes through the exact expansion, and so do
// all values below 2^-26: the first guess of their exponent, from the binary
// exponent alone, asks for 10^23.
int SignificantDigits(double magnitude, char (&digits)[kSignificant]) {
  const auto bits = BitsOf(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  if (biased != 0 && magnitude >= 1e-8 && magnitude < 1e15) {
    static constexpr auto kPow10 = [] {
      std::array<U128, 23> p{};
      p[0] = {0, 1};
      for (std::size_t i = 1; i < p.size(); ++i) p[i] = Times(10, p[i - 1]);
      return p;
    }();
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased;                   // magnitude = mantissa / 2^shift
    constexpr std::uint64_t kLow = 100000000000000;    // 10^14
    constexpr std::uint64_t kHigh = 1000000000000000;  // 10^15
    int exponent = static_cast<int>((52 - shift) * 0.30102999566398120) - (52 - shift < 0);
    for (int tries = 0; tries < 3; ++tries) {
      const int k = 14 - exponent;  // digits = magnitude * 10^k, rounded
      if (shift <= 0 || k < 0 || k > 22) break;
      const U128 scaled = Times(mantissa, kPow10[static_cast<std::size_t>(k)]);
      // The whole part is below 10^16 for the guessed exponent or one off.
      std::uint64_t whole = Above(scaled, shift);
      if (whole >= kHigh) {
        ++exponent;
        continue;
      }
      if (whole < kLow) {
        --exponent;
        continue;
      }
      // Round half to even on the bits below the point.
      if (Bit(scaled, shift - 1) && (AnyBelow(scaled, shift - 1) || (whole & 1))) ++whole;
      if (whole == kHigh) {
        whole = kLow;
        ++exponent;
      }
      std::to_chars(digits, digits + kSignificant, whole);
      return exponent;
    }
  }
  return ExactDigits(bits, digits);
}

}  // namespace

int MaskDecimals(std::string_view mask) {
  const auto point = mask.find('.');
  assert(point != std::string_view::npos);
  return static_cast<int>(mask.size() - point - 1);
}

std::string MaskFormat(double value, std::string_view mask) {
  if (!std::isfinite(value)) return {};
  const int decimals = MaskDecimals(mask);

  char digits[kSignificant];
  const int exponent = SignificantDigits(std::fabs(value), digits);

  // n: the magnitude rounded to `decimals`, as the decimal digits of an
  // integer counted in units of 10^-decimals, with one leading digit of room
  // for a carry. out: the text. Each takes at most `room` characters: on the
  // stack for the masks of up to kStackDecimals decimals, else on the heap.
  const std::size_t room = kMaxIntegerDigits + 2 + static_cast<std::size_t>(decimals);
  std::array<char, 2 * (kMaxIntegerDigits + 2 + kStackDecimals)> stack;
  std::string heap;
  char *n = stack.data();
  if (2 * room > stack.size()) {
    heap.resize(2 * room);
    n = heap.data();
  }
  int len = 0;
  const int kept = exponent + decimals + 1;  // significant digits kept
  if (kept <= 0) {
    if (kept == 0 && digits[0] >= '5') n[len++] = '1';
  } else {
    const int from_digits = kept < kSignificant ? kept : kSignificant;
    n[len++] = '0';
    std::memcpy(n + len, digits, static_cast<std::size_t>(from_digits));
    len += from_digits;
    if (kept > from_digits) {
      std::memset(n + len, '0', static_cast<std::size_t>(kept - from_digits));
      len += kept - from_digits;
    }
    if (kept < kSignificant && digits[kept] >= '5') {
      int i = len - 1;
      while (n[i] == '9') n[i--] = '0';
      ++n[i];
    }
  }
  int first = 0;
  while (first < len && n[first] == '0') ++first;
  if (first == len) return ".";

  // Sign, integer digits, the point, the decimals without trailing zeros.
  char *const out = n + room;
  char *o = out;
  if (std::signbit(value)) *o++ = '-';
  const int fraction_begin = len - decimals;
  for (int i = first; i < fraction_begin; ++i) *o++ = n[i];
  *o++ = '.';
  int last = len;
  while (last > fraction_begin && last > first && n[last - 1] == '0') --last;
  for (int i = fraction_begin; i < last; ++i) *o++ = i < first ? '0' : n[i];
  return std::string(out, o);
}

std::string DotToZero(std::string text) {
  if (text == ".") return "0";
  return text;
}

std::optional<double> ToNumber(std::string_view text) {
  Scan scan;
  if (!ScanNumber(text, scan)) return std::nullopt;
  const bool negative = text.front() == '-';
  // Up to 15 digits and 22 decimals: both the digits and the power of ten
  // are exact doubles, so one division gives the nearest double.
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (scan.significant <= 15 && scan.decimals <= 22) {
    const double value = static_cast<double>(scan.digits) / kPow10[scan.decimals];
    return negative ? -value : value;
  }
  double value = 0;
  const auto [ptr, ec] = FixedToDouble(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    if (scan.nonzero_integer_digit) return std::nullopt;  // too large for a double
    return negative ? -0.0 : 0.0;                         // too small: nearest is zero
  }
  if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsNumericText(std::string_view text) { return ToNumber(text).has_value(); }

}  // namespace vantrel

#pragma once
// An independent model of the rounding rule, for property tests: the value
// is taken to 15 significant digits by printf, rounded half away from zero
// in 64-bit integer arithmetic, and read back by strtod. It shares no code
// with the formatter it checks.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vantrel::testing {

// The double nearest to `v` rounded to `decimals` decimals; zero is +0.
inline double RoundedByRule(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
  std::int64_t mantissa = buf[0] - '0';
  for (int i = 2; i < 16; ++i) mantissa = mantissa * 10 + (buf[i] - '0');
  const int exponent = std::atoi(buf + 17);
  const int shift = exponent - 14 + decimals;
  double magnitude = 0;
  if (shift >= 0) {
    magnitude = std::strtod(buf, nullptr);
  } else {
    std::int64_t q = 0;
    if (-shift <= 15) {
      std::int64_t p = 1;
      for (int i = 0; i < -shift; ++i) p *= 10;
      q = mantissa / p;
      if (2 * (mantissa % p) >= p) ++q;
    }
    std::snprintf(buf, sizeof buf, "%llde-%d", static_cast<long long>(q), decimals);
    magnitude = std::strtod(buf, nullptr);
  }
  if (magnitude == 0) return 0.0;
  return std::signbit(v) ? -magnitude : magnitude;
}

}  // namespace vantrel::testing

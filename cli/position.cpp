/*
 * Holds decimals exactly, as a whole 128-bit magnitude with a count of decimals and a sign, and
 * uses them to size a position. MakeSizeRule turns the option texts into a rule of money, unit and
 * step; SizePosition then applies that rule to one plan's risk and reward texts. Anything that
 * cannot be read or held comes back as an empty optional, which the two functions turn into a
 * reason or a false. Signs matter only in parsing, products and printing, since the division works
 * on magnitudes alone.
 */
#include "cli/position.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vantrel::cli {

namespace {

constexpr int kMaxDigits = 38;  // all fit in 128 bits: 10^38 < 2^128

}  // namespace

// A zero never keeps a sign, so "-0" reads as equal to "0" and prints without the "-".
Decimal::Decimal(Magnitude magnitude, int decimals, bool negative)
    : magnitude_(magnitude), decimals_(decimals), negative_(negative && magnitude != 0) {
  // Trailing zeros dropped: the same value always has the same form, and
  // the products stay small. In 64 bits where the magnitude fits, which is
  // nearly always and many times faster than in 128.
  if (magnitude_ <= UINT64_MAX) {
    auto small = static_cast<std::uint64_t>(magnitude_);
    // The loop stops at 0 decimals, so the zeros of a whole number stay: 2.50 becomes 25 with 1
    // decimal, while 100 remains 100.
    while (decimals_ > 0 && small % 10 == 0) {
      small /= 10;
      --decimals_;
    }
    magnitude_ = small;
    return;
  }
  while (decimals_ > 0 && magnitude_ % 10 == 0) {
    magnitude_ /= 10;
    --decimals_;
  }
}

std::optional<Decimal> Decimal::Parse(std::string_view text, bool sign) {
  bool negative = false;
  if (sign && text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  }
  std::string_view whole = text, fraction;
  // The split is at the first point, so a second one lands in the fraction and fails the digit
  // test. "5." and ".5" are both read; "." alone is not.
  if (const auto point = text.find('.'); point != std::string_view::npos) {
    whole = text.substr(0, point);
    fraction = text.substr(point + 1);
  }
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction))
    return std::nullopt;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  // With no whole part, the zeros leading the fraction do not count: ".0012" has 4 - 2 = 2
  // significant digits. For an empty fraction the search finds nothing, and the min turns that
  // into a count of 0.
  const std::size_t significant =
      whole.empty() ? fraction.size() - std::min(fraction.size(), fraction.find_first_not_of('0'))
                    : whole.size() + fraction.size();
  // The fraction's length has its own limit because it becomes the count of decimals, zeros
  // included. With at most 38 significant digits the sums below cannot overflow.
  if (significant > kMaxDigits || fraction.size() > kMaxDigits) return std::nullopt;
  Magnitude magnitude = 0;
  for (const char c : whole) magnitude = magnitude * 10 + static_cast<Magnitude>(c - '0');
  for (const char c : fraction) magnitude = magnitude * 10 + static_cast<Magnitude>(c - '0');
  return Decimal(magnitude, static_cast<int>(fraction.size()), negative);
}

Decimal Decimal::Abs() const { return {magnitude_, decimals_, false}; }

Decimal Decimal::Negated() const { return {magnitude_, decimals_, !negative_}; }

std::optional<Decimal> Decimal::Times(const Decimal &other) const {
  Magnitude product = 0;
  if (__builtin_mul_overflow(magnitude_, other.magnitude_, &product)) return std::nullopt;
  // Decimals add up in a product: 0.01 × 2.5 is 1 × 25 with 2 + 1 decimals, 0.025. Their limit
  // also bounds the digits AppendTo has to fit in its buffer.
  if (decimals_ + other.decimals_ > kMaxDigits) return std::nullopt;
  return Decimal(product, decimals_ + other.decimals_, negative_ != other.negative_);
}

std::optional<Decimal> Decimal::DividedDown(const Decimal &divisor) const {
  // With equal decimals the scales cancel: 7.5 over 2.5 is 75 / 25 = 3. A zero divisor must not
  // enter here; it goes on to the general path, which gives nothing.
  if (decimals_ == divisor.decimals_ && magnitude_ <= UINT64_MAX &&
      divisor.magnitude_ <= UINT64_MAX &&
      divisor.magnitude_ != 0)  // the usual case, in 64 bits: a fraction of the time
    return Decimal(
        static_cast<std::uint64_t>(magnitude_) / static_cast<std::uint64_t>(divisor.magnitude_), 0,
        false);
  // a / 10^da over b / 10^db is (a × 10^db) / (b × 10^da): both scaled to
  // the larger count of decimals.
  const int decimals = std::max(decimals_, divisor.decimals_);
  // For 100 over 0.75, the 100 is scaled to 10000 and the 75 stays, giving 133. A scaled value
  // that overflows 128 bits gives nothing.
  const auto scaled = [decimals](Magnitude m, int d) -> std::optional<Magnitude> {
    for (int i = d; i < decimals; ++i)
      if (__builtin_mul_overflow(m, Magnitude{10}, &m)) return std::nullopt;
    return m;
  };
  const auto a = scaled(magnitude_, decimals_), b = scaled(divisor.magnitude_, divisor.decimals_);
  if (!a || !b || *b == 0) return std::nullopt;
  return Decimal(*a / *b, 0, false);
}

std::string Decimal::Text() const {
  std::string text;
  AppendTo(text);
  return text;
}

void Decimal::AppendTo(std::string &text) const {
  // Right to left into a buffer: 38 digits, a "0.", a sign.
  char digits[48];
  char *p = digits + sizeof digits;
  Magnitude m = magnitude_;
  int written = 0;
  // The point goes in just before the first whole digit, once all the decimals are written.
  const auto put = [&](int digit) {
    if (written == decimals_ && decimals_ > 0) *--p = '.';
    *--p = static_cast<char>('0' + digit);
    ++written;
  };
  for (; m > UINT64_MAX; m /= 10) put(static_cast<int>(m % 10));
  auto small = static_cast<std::uint64_t>(m);  // the rest in 64 bits, faster
  // Runs at least once, so 0 gives "0", and goes on past the decimals to pad with zeros: 4 with 2
  // decimals puts 4, 0, then "." and 0, for "0.04".
  do {
    put(static_cast<int>(small % 10));
    small /= 10;
  } while (small != 0 || written <= decimals_);
  if (negative_) *--p = '-';
  text.append(p, static_cast<std::size_t>(digits + sizeof digits - p));
}

std::optional<SizeRule> MakeSizeRule(std::string_view account, std::string_view percent,
                                     std::string_view amount, std::string_view unit,
                                     std::string_view step, std::string &reason,
                                     const texts::Catalogue &texts) {
  using texts::Fill;
  using texts::PlanText;
  using texts::PlanTexts;
  // Parses without allowing a sign, so a negative text is refused just as a zero or a malformed
  // one is, with the option's name and examples in the reason.
  const auto positive = [&](std::string_view option, std::string_view text,
                            const std::vector<std::string> &examples) -> std::optional<Decimal> {
    const auto value = Decimal::Parse(text);
    if (value && !value->IsZero()) return value;
    reason = Fill(PlanTexts(texts)[PlanText::kNotPositive],
                  {option, texts::Listed(examples, PlanTexts(texts)[PlanText::kOr]), text});
    return std::nullopt;
  };
  std::optional<Decimal> money;
  // A given amount decides alone: the account and the per cent are then not even read.
  if (!amount.empty()) {
    money = positive("--risk-amount", amount, {"100", "99.50"});
  } else {
    const auto balance = positive("--account", account, {"10000", "2500.75"});
    if (!balance) return std::nullopt;
    if (percent.ends_with('%')) percent.remove_suffix(1);
    const auto share = positive("--risk", percent, {"1", "1%", "0.5"});
    if (!share) return std::nullopt;
    if (Decimal::Parse("100")->DividedDown(*share)->IsZero()) {
      reason = Fill(PlanTexts(texts)[PlanText::kRiskAbove100], {percent});
      return std::nullopt;
    }
    // account × per cent / 100: the per cent's point moved two places.
    money = balance->Times(*share);
    // A product with .01, because DividedDown would keep only the whole part: 2500.75 at 0.5 per
    // cent gives 1250.375, then 12.50375.
    if (money) money = money->Times(*Decimal::Parse(".01"));
    if (!money) reason = PlanTexts(texts)[PlanText::kRiskTooLong];
  }
  // Whichever branch failed has already set the reason.
  if (!money) return std::nullopt;
  const auto lot = unit.empty() ? Decimal::Parse("1") : positive("--unit", unit, {"100000", "50"});
  if (!lot) return std::nullopt;
  const auto steps = step.empty() ? Decimal::Parse("1") : positive("--step", step, {"0.01", "1"});
  if (!steps) return std::nullopt;
  return SizeRule{*money, *lot, *steps};
}

bool SizePosition(const SizeRule &rule, std::string_view risk,
                  const std::array<std::string_view, kTargetCount> &rewards, Position &position) {
  const auto shown_risk = Decimal::Parse(risk, true);
  if (!shown_risk) return false;
  Decimal size;
  // A zero risk skips the division and leaves the size at 0, so the money at risk and the gains
  // come out as 0 too.
  if (!shown_risk->IsZero()) {
    // The largest whole number of steps whose money at risk is at most
    // the rule's: steps × step × unit × |risk| <= money.
    const auto per_step = rule.step.Times(rule.unit);
    // With money 100, step 0.01, unit 100000 and risk -0.0035, one step risks 1000 × 0.0035 = 3.5.
    // That allows 28 steps, a size of 0.28 and 98 at risk.
    const auto risk_per_step = per_step ? per_step->Times(shown_risk->Abs()) : std::nullopt;
    const auto steps = risk_per_step ? rule.money.DividedDown(*risk_per_step) : std::nullopt;
    const auto sized = steps ? steps->Times(rule.step) : std::nullopt;
    if (!sized) return false;
    size = *sized;
  }
  const auto units = size.Times(rule.unit);
  const auto at_risk = units ? units->Times(shown_risk->Abs()) : std::nullopt;
  if (!at_risk) return false;
  // From here on `position` is being overwritten, and a gain that fails below leaves it half
  // updated, so its texts belong together only after a true. AppendTo adds to what is there, hence
  // each clear.
  position.size.clear();
  size.AppendTo(position.size);
  position.at_risk.clear();
  at_risk->AppendTo(position.at_risk);
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // A short trade's risk shows negative, as do the rewards of its
    // targets below the entry: the money counts in the trade's direction.
    const auto reward = Decimal::Parse(rewards[i], true);
    // In the example above, 28000 units with a reward of -0.007 make -196, which the negative risk
    // turns into a gain of 196. A target on the losing side of a short trade comes out negative in
    // the same way.
    const auto gain = reward ? units->Times(*reward) : std::nullopt;
    if (!gain) return false;
    position.gain[i].clear();
    (shown_risk->negative() ? gain->Negated() : *gain).AppendTo(position.gain[i]);
  }
  return true;
}

}  // namespace vantrel::cli

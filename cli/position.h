#pragma once
// Position size: how much to buy or sell so that a trade risks no more than
// the money the trader puts at risk, from the plan's risk and rewards as
// they show.
//
// Every figure is read as it is written (the account, the per cent, the
// unit and the step as given, the risk and rewards as the plan's boxes
// show them) and the arithmetic on them is exact in decimal: no binary
// fraction and no rounding but the one rule of the size, rounded down to
// whole steps, so the money at risk never exceeds what was asked.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "arith/plan.h"
#include "window/texts.h"

namespace vantrel::cli {

// A decimal held exactly: magnitude × 10^-decimals, with a sign.
class Decimal {
 public:
  Decimal() = default;  // 0
  // Digits with at most one ".", an optional leading "-" when `sign` is
  // allowed; nothing else, and at most 38 digits in all once leading and
  // trailing zeros are dropped.
  static std::optional<Decimal> Parse(std::string_view text, bool sign = false);

  bool IsZero() const { return magnitude_ == 0; }
  bool negative() const { return negative_; }
  Decimal Abs() const;
  Decimal Negated() const;
  // The exact product; nothing when it needs more than 38 digits.
  std::optional<Decimal> Times(const Decimal &other) const;
  // The largest whole number n with n × divisor <= *this, both positive;
  // nothing when it needs more than 38 digits.
  std::optional<Decimal> DividedDown(const Decimal &divisor) const;
  // Digits with a "." only when there are decimals, a 0 before it, no
  // trailing zeros, "-" in front when negative: 4237, 0.04, 99.9932, -12.5.
  std::string Text() const;
  void AppendTo(std::string &text) const;

  friend bool operator==(const Decimal &, const Decimal &) = default;

 private:
  __extension__ using Magnitude = unsigned __int128;
  Decimal(Magnitude magnitude, int decimals, bool negative);
  Magnitude magnitude_ = 0;
  int decimals_ = 0;
  bool negative_ = false;
};

// What the trader puts at risk and in which sizes a broker takes the trade.
struct SizeRule {
  Decimal money;  // the money at risk on each trade
  Decimal unit;   // price units in one lot or contract: 1 for shares
  Decimal step;   // the size comes in whole multiples of this many lots
};

// Makes the rule from the texts of the options: the account with the risk
// in per cent ("1" or "1%"), or the money at risk itself; the unit and
// the step (empty: 1). Nothing, with the reason, when a text is not a
// positive number or the per cent is above 100, in the language of
// `texts`.
std::optional<SizeRule> MakeSizeRule(std::string_view account, std::string_view percent,
                                     std::string_view amount, std::string_view unit,
                                     std::string_view step, std::string &reason,
                                     const texts::Catalogue &texts = texts::kEnglish);

// The size of one plan and what it risks and gains: texts as Decimal
// writes them.
struct Position {
  std::string size;     // in lots (of `unit`), a whole number of steps
  std::string at_risk;  // size × unit × |risk|: never above the rule's money
  // size × unit × reward, for each target, counted in the trade's direction
  std::array<std::string, kTargetCount> gain;
};

// Sizes a plan from its risk text and its targets' reward texts, as the boxes
// show them, into `position` (whose strings are reused from plan to plan).
// A risk of 0 gives a size of 0. False when a figure needs more than 38
// digits.
bool SizePosition(const SizeRule &rule, std::string_view risk,
                  const std::array<std::string_view, kTargetCount> &rewards, Position &position);

}  // namespace vantrel::cli

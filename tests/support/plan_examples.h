/*
 * Holds a fixed table of worked cases, each with the text typed for three points and the text
 * expected in every box, and a look-up by name. Tests can run over kPlanExamples or fetch one case
 * through Example. The table lives as long as the program, so references into it stay valid. The
 * cases cover moves up and down, an empty third point, equal and zero points, and ratios at the
 * limit of 2.
 */
#pragma once
// Typed chart points and the twenty box texts the plan shows for them.
// Every "Trade" comes with light blue, every "Dont Trade" with red.

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantrel::testing {

struct PlanExample {
  const char *name;
  // Prices and their differences have at most two decimals instead of four; the ratios have at
  // most one either way.
  bool two_decimals;
  // Text rather than numbers, so that an empty point and "-0" can be given as typed.
  std::array<const char *, 3> typed;   // Point A, B, C
  // Three points, two levels between A and B, three targets, the distance between the levels three
  // times, three gains, three ratios and three verdicts. Zero is "0"; other values drop a leading
  // zero and keep the point when whole, as in ".1" and "2.".
  std::array<const char *, 20> shown;  // in the boxes' fixed order
};

// A case's parameter shown by its name, the same in every build.
inline void PrintTo(const PlanExample &e, std::ostream *os) { *os << e.name; }

inline constexpr const char *kTradeText = "Trade";
inline constexpr const char *kDontTradeText = "Dont Trade";

// In the first case B - A is .1, so the levels are 1.2 + .0618 = 1.2618 and 1.2 + .0382 = 1.2382,
// and the empty C takes the first of them. The targets add .0618, .1 and .1618 to C. A gain is a
// target less the first level, and .0618 / .0236 gives the ratio 2.6. Points are rounded before
// use: in points_rendered_first_2, 1.35 - 1.23 = .12 puts the second target at 1.42, where the
// prices as typed would give 1.41.
inline constexpr PlanExample kPlanExamples[] = {
    PlanExample{"up_move_empty_C_4",
                false,
                {"1.2", "1.3", ""},
                {"1.2",    "1.3",   "1.2618", "1.2618",   "1.2382",   "1.3236",  "1.3618",
                 "1.4236", ".0236", ".0236",  ".0236",    ".0618",    ".1",      ".1618",
                 "2.6",    "4.2",   "6.9",    kTradeText, kTradeText, kTradeText}},
    PlanExample{
        "up_move_empty_C_2",
        true,
        {"1.2", "1.3", ""},
        {"1.2", "1.3", "1.26", "1.26", "1.24", "1.32", "1.36", "1.42",     ".02",      ".02",
         ".02", ".06", ".1",   ".16",  "3.",   "5.",   "8.",   kTradeText, kTradeText, kTradeText}},
    PlanExample{"down_move_4",
                false,
                {"1.3", "1.2", "1.25"},
                {"1.3",    "1.2",    "1.25",   "1.2382",   "1.2618",   "1.1882",  "1.15",
                 "1.0882", "-.0236", "-.0236", "-.0236",   "-.05",     "-.0882",  "-.15",
                 "2.1",    "3.7",    "6.4",    kTradeText, kTradeText, kTradeText}},
    PlanExample{"ratio_shown_2_4",
                false,
                {"1.2", "1.3", "1.2481"},
                {"1.2",    "1.3",   "1.2481", "1.2618",       "1.2382",   "1.3099",  "1.3481",
                 "1.4099", ".0236", ".0236",  ".0236",        ".0481",    ".0863",   ".1481",
                 "2.",     "3.7",   "6.3",    kDontTradeText, kTradeText, kTradeText}},
    PlanExample{
        "same_prices_2",
        true,
        {"1.2", "1.3", "1.2481"},
        {"1.2", "1.3", "1.25", "1.26", "1.24", "1.31", "1.35", "1.41",     ".02",      ".02",
         ".02", ".05", ".09",  ".15",  "2.5",  "4.5",  "7.5",  kTradeText, kTradeText, kTradeText}},
    PlanExample{"A_equals_B_4",
                false,
                {"1.5", "1.5", "1.6"},
                {"1.5",          "1.5",         "1.6", "1.5", "1.5", "1.6",
                 "1.6",          "1.6",         "0",   "0",   "0",   ".1",
                 ".1",           ".1",          "0",   "0",   "0",   kDontTradeText,
                 kDontTradeText, kDontTradeText}},
    PlanExample{"levels_render_alike_4",
                false,
                {"1.2", "1.2002", ""},
                {"1.2",          "1.2002",      "1.2001", "1.2001", "1.2001", "1.2002",
                 "1.2003",       "1.2004",      "0",      "0",      "0",      ".0001",
                 ".0002",        ".0003",       "0",      "0",      "0",      kDontTradeText,
                 kDontTradeText, kDontTradeText}},
    PlanExample{"whole_numbers_4",
                false,
                {"1", "2", ""},
                {"1.",    "2.",   "1.618", "1.618",    "1.382",    "2.236",   "2.618",
                 "3.236", ".236", ".236",  ".236",     ".618",     "1.",      "1.618",
                 "2.6",   "4.2",  "6.9",   kTradeText, kTradeText, kTradeText}},
    PlanExample{"five_integer_digits_4",
                false,
                {"10000", "12000", "11000"},
                {"10000.", "12000.", "11000.", "11236.",   "10764.",   "12236.",  "13000.",
                 "14236.", "472.",   "472.",   "472.",     "1000.",    "1764.",   "3000.",
                 "2.1",    "3.7",    "6.4",    kTradeText, kTradeText, kTradeText}},
    PlanExample{
        "points_rendered_first_2",
        true,
        {"1.2345", "1.3456", "1.3"},
        {"1.23", "1.35", "1.3", "1.3", "1.28", "1.37", "1.42", "1.49",     ".02",      ".02",
         ".02",  ".07",  ".12", ".19", "3.5",  "6.",   "9.5",  kTradeText, kTradeText, kTradeText}},
    PlanExample{"negative_ratios_4",
                false,
                {"1.2", "1.3", "1.15"},
                {"1.2",    "1.3",   "1.15",  "1.2618",       "1.2382",       "1.2118",  "1.25",
                 "1.3118", ".0236", ".0236", ".0236",        "-.05",         "-.0118",  ".05",
                 "-2.1",   "-.5",   "2.1",   kDontTradeText, kDontTradeText, kTradeText}},
    PlanExample{"ratio_exactly_2_4",
                false,
                {"1.2", "1.2003", ""},
                {"1.2",    "1.2003", "1.2002", "1.2002",       "1.2001",   "1.2004",  "1.2005",
                 "1.2007", ".0001",  ".0001",  ".0001",        ".0002",    ".0003",   ".0005",
                 "2.",     "3.",     "5.",     kDontTradeText, kTradeText, kTradeText}},
    PlanExample{"zero_reward_by_division_2",
                true,
                {"1.2", "1.3", "1.2"},
                {"1.2", "1.3",          "1.2",          "1.26",    "1.24", "1.26", "1.3", "1.36",
                 ".02", ".02",          ".02",          "0",       ".04",  ".1",   "0",   "2.",
                 "5.",  kDontTradeText, kDontTradeText, kTradeText}},
    PlanExample{"zero_points_4",
                false,
                {"0", "0.00001", "-0"},
                {"0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 kDontTradeText,
                 kDontTradeText,
                 kDontTradeText}}};

// The example of that name; an unknown name is a fault in the test.
inline const PlanExample &Example(std::string_view name) {
  // name is a string_view, so this compares the characters and not the pointers.
  for (const auto &e : kPlanExamples)
    if (name == e.name) return e;
  // There is no null reference to return, so a misspelt name has to stop the test here.
  throw std::invalid_argument("no plan example " + std::string(name));
}

}  // namespace vantrel::testing

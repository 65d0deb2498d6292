#pragma once
// The texts and titles of the form's message boxes about the chart values,
// shared with the command-line planner, which reports the same refusals in
// the same words.

#include <string_view>

namespace vantrel::messages {

inline constexpr std::string_view kMissingValuesText = "Please enter all three Chart Values";
inline constexpr std::string_view kMissingValuesTitle = "Missing Values";
inline constexpr std::string_view kCalculationFailedText =
    "The chart values are too large to calculate.";
inline constexpr std::string_view kCalculationFailedTitle = "Calculation Failed";

}  // namespace vantrel::messages

#pragma once
// The texts and titles of the form's message boxes about the chart values,
// shared with the command-line planner, which reports the same refusals in
// the same words.

#include <string_view>

#include "window/texts.h"

namespace vantrel::messages {

inline constexpr std::string_view kMissingValuesText =
    texts::kEnglish[texts::Text::kMissingValuesText];
inline constexpr std::string_view kMissingValuesTitle =
    texts::kEnglish[texts::Text::kMissingValuesTitle];
inline constexpr std::string_view kCalculationFailedText =
    texts::kEnglish[texts::Text::kCalculationFailedText];
inline constexpr std::string_view kCalculationFailedTitle =
    texts::kEnglish[texts::Text::kCalculationFailedTitle];

}  // namespace vantrel::messages

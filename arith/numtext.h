#pragma once
// Number texts: how the calculator turns numbers into box texts and back.
//
// Every figure the window shows lives as a text in a box, and the plan is
// computed by reading those texts back. These four operations are the only
// bridge between numbers and texts; none of them depends on the process
// locale ("." is always the decimal separator).

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Digit masks: four "#" before the point (no limit on the integer digits),
// and one "#" after it for each decimal shown.
inline constexpr std::string_view kMask4 = "####.####";
inline constexpr std::string_view kMask2 = "####.##";
inline constexpr std::string_view kMaskRatio = "####.#";

// Number of decimals a mask shows: the "#" after its ".".
int MaskDecimals(std::string_view mask);

// Renders a finite number through a mask: the number is reduced to its
// 15-significant-digit decimal form, rounded to the mask's decimals with
// halves away from zero, and written without leading zero, with the point
// always present and trailing zeros dropped: 0 -> ".", 1 -> "1.",
// 0.5 -> ".5", -0.236 -> "-.236". A value that rounds to zero has no sign.
// A non-finite number gives the empty text.
std::string MaskFormat(double value, std::string_view mask);

// The one text the masks make of zero is "."; this turns it into "0" and
// returns every other text unchanged.
std::string DotToZero(std::string text);

// Reads an optional "-", then ASCII digits with at most one "." among them
// and at least one digit, as the nearest double. Nothing else is accepted:
// no "+", blanks, exponent, "inf" or separators. A value too large for a
// double is not a number; one too small for it reads as zero.
std::optional<double> ToNumber(std::string_view text);

// True exactly when ToNumber succeeds.
bool IsNumericText(std::string_view text);

}  // namespace vantrel

/*
 * Checks the conversions between doubles and their decimal texts in both directions. Two tables
 * carry the bulk of the cases: FormatCase rows go through MaskFormat, ReadCase rows through
 * ToNumber and IsNumericText, which must agree on what counts as a number. DotToZero is tested
 * apart; it matters because MaskFormat renders zero as a lone point, a text ToNumber refuses. The
 * single tests cover the limits of double, very long texts and the process locale, which one test
 * changes and then sets back.
 */
#include "arith/numtext.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// One row of the rendering table. The name becomes part of the test's name, so gtest needs it
// unique and made of ASCII letters, digits and underscores.
struct FormatCase {
  const char *name;
  double value;
  std::string_view mask;
  const char *text;
};

// gtest finds this by argument-dependent lookup and prints the row's name on a failure; without it
// the struct would show as raw bytes.
void PrintTo(const FormatCase &c, std::ostream *os) { *os << c.name; }

class MaskFormatNumber : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MaskFormatNumber, Renders) {
  const auto &c = GetParam();
  EXPECT_EQ(MaskFormat(c.value, c.mask), c.text);
}

// The rows near a half depend on the 15-digit form. 1.005 is stored as slightly less than 1.005,
// so rounding the exact binary value would give 1.00; at 15 digits it is 1.00500000000000, a true
// half, which goes up to 1.01. A value that rounds to zero, as 0.00004 does at four decimals,
// leaves a lone point, while infinity gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, MaskFormatNumber,
    ::testing::Values(
        // The reference table: each value under the three masks.
        FormatCase{"zero_4", 0, kMask4, "."}, FormatCase{"zero_2", 0, kMask2, "."},
        FormatCase{"zero_1", 0, kMaskRatio, "."}, FormatCase{"tiny_4", 0.00004, kMask4, "."},
        FormatCase{"tiny_2", 0.00004, kMask2, "."}, FormatCase{"tiny_1", 0.00004, kMaskRatio, "."},
        FormatCase{"one_4", 1, kMask4, "1."}, FormatCase{"one_2", 1, kMask2, "1."},
        FormatCase{"one_1", 1, kMaskRatio, "1."}, FormatCase{"half_4", 0.5, kMask4, ".5"},
        FormatCase{"half_2", 0.5, kMask2, ".5"}, FormatCase{"half_1", 0.5, kMaskRatio, ".5"},
        FormatCase{"1_23456_4", 1.23456, kMask4, "1.2346"},
        FormatCase{"1_23456_2", 1.23456, kMask2, "1.23"},
        FormatCase{"1_23456_1", 1.23456, kMaskRatio, "1.2"},
        FormatCase{"2_04_4", 2.04, kMask4, "2.04"}, FormatCase{"2_04_2", 2.04, kMask2, "2.04"},
        FormatCase{"2_04_1", 2.04, kMaskRatio, "2."},
        FormatCase{"neg_0_236_4", -0.236, kMask4, "-.236"},
        FormatCase{"neg_0_236_2", -0.236, kMask2, "-.24"},
        FormatCase{"neg_0_236_1", -0.236, kMaskRatio, "-.2"},
        FormatCase{"12345_6789_4", 12345.6789, kMask4, "12345.6789"},
        FormatCase{"12345_6789_2", 12345.6789, kMask2, "12345.68"},
        FormatCase{"12345_6789_1", 12345.6789, kMaskRatio, "12345.7"},
        // Halves go away from zero, decided on the 15-digit form.
        FormatCase{"0_25_1_up", 0.25, kMaskRatio, ".3"},
        FormatCase{"neg_0_25_1_away", -0.25, kMaskRatio, "-.3"},
        FormatCase{"0_41_by_0_2_is_2_1", 0.41 / 0.2, kMaskRatio, "2.1"},
        FormatCase{"1_005_2_up", 1.005, kMask2, "1.01"},
        FormatCase{"0_00005_4_up", 0.00005, kMask4, ".0001"},
        FormatCase{"0_000049999_4_down", 0.000049999, kMask4, "."},
        // Carries through every digit.
        FormatCase{"9_99995_4_carry", 9.99995, kMask4, "10."},
        FormatCase{"999_996_2_carry", 999.996, kMask2, "1000."},
        FormatCase{"0_96_1_carry", 0.96, kMaskRatio, "1."},
        // Negative values that round to zero carry no sign.
        FormatCase{"neg_zero", -0.0, kMask4, "."}, FormatCase{"neg_tiny_2", -0.004, kMask2, "."},
        FormatCase{"neg_0_05_1_away", -0.05, kMaskRatio, "-.1"},
        // Whole digits, however many; digits past the 15th are zeros.
        FormatCase{"1e20", 1e20, kMask4, "100000000000000000000."},
        FormatCase{"pi_e17", 314159265358979323.0, kMask2, "314159265358979000."},
        FormatCase{"15_digits_kept", 123456789.012345, kMask4, "123456789.0123"},
        FormatCase{"16th_digit_dropped", 0.1234567890123456, kMask4, ".1235"},
        FormatCase{"denormal", 5e-324, kMask4, "."},
        FormatCase{"non_finite_is_empty", HUGE_VAL, kMask4, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// A Point text rendered as the form renders it: read, then masked.
std::optional<std::string> Rendered(std::string_view text, std::string_view mask) {
  const auto number = ToNumber(text);
  // A refused text stays nullopt, so it can't be mistaken for the empty string MaskFormat gives
  // for a non-finite value.
  if (!number) return std::nullopt;
  return MaskFormat(*number, mask);
}

// Two readable texts still end as a lone point: 0.00001 rounds to zero at four decimals, and -0
// reads as negative zero, whose sign the rendering drops.
TEST(MaskFormatText, ReadsTheTextAsToNumberDoes) {
  EXPECT_EQ(Rendered("1.2345", kMask2), "1.23");
  EXPECT_EQ(Rendered("1.2345", kMask4), "1.2345");
  EXPECT_EQ(Rendered("5", kMask2), "5.");
  EXPECT_EQ(Rendered("5", kMask4), "5.");
  EXPECT_EQ(Rendered("-.236", kMask4), "-.236");
  EXPECT_EQ(Rendered("0.00001", kMask4), ".");
  EXPECT_EQ(Rendered("-0", kMask4), ".");
  EXPECT_EQ(Rendered("abc", kMask4), std::nullopt);
  EXPECT_EQ(Rendered("", kMask4), std::nullopt);
}

TEST(MaskFormatText, LargestDoubleRendersPastWhatReadsBack) {
  // Its 15-digit form, 1.79769313486232e308, is beyond the largest double:
  // the plan treats such a text as an overflow.
  const std::string text = MaskFormat(DBL_MAX, kMask4);
  // 309 whole digits: the 15 significant ones, rounded up from 1.7976931348623157e308, then 294
  // zeros.
  EXPECT_EQ(text, "179769313486232" + std::string(294, '0') + ".");
  EXPECT_FALSE(IsNumericText(text));
}

TEST(MaskFormatNumber, MasksWithManyDecimals) {
  // More decimals than the three fixed masks show, at both ends of the range.
  EXPECT_EQ(MaskFormat(1.7e308, "####.############"), "17" + std::string(307, '0') + ".");
  EXPECT_EQ(MaskFormat(-DBL_MAX, "#." + std::string(40, '#')),
            "-179769313486232" + std::string(294, '0') + ".");
  // The last digit of 1.25e-20 stands at the 22nd decimal, so 22 places just hold it; 400 places
  // must add no trailing zeros.
  EXPECT_EQ(MaskFormat(1.25e-20, "#." + std::string(22, '#')), ".0000000000000000000125");
  EXPECT_EQ(MaskFormat(1.25e-20, "#." + std::string(400, '#')), ".0000000000000000000125");
}

// The point is replaced when it is the whole text, so a point beside a digit, a blank or another
// point stays.
TEST(DotToZero, ReplacesOnlyTheLonePoint) {
  EXPECT_EQ(DotToZero("."), "0");
  EXPECT_EQ(DotToZero("0"), "0");
  EXPECT_EQ(DotToZero(".5"), ".5");
  EXPECT_EQ(DotToZero(""), "");
  EXPECT_EQ(DotToZero(" ."), " .");
  EXPECT_EQ(DotToZero(".."), "..");
}

// One row of the reading table. The text is a std::string so that it can hold a NUL byte; a value
// of nullopt means the text must be refused.
struct ReadCase {
  const char *name;
  std::string text;
  std::optional<double> value;
};

void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

class ToNumberRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ToNumberRead, ReadsOrRejects) {
  const auto &c = GetParam();
  const auto got = ToNumber(c.text);
  EXPECT_EQ(got, c.value);
  EXPECT_EQ(IsNumericText(c.text), c.value.has_value());
  // 0.0 and -0.0 compare equal, so the comparison above can't tell them apart; the sign bit is
  // checked separately.
  if (got && c.value && *c.value == 0) {
    EXPECT_EQ(std::signbit(*got), std::signbit(*c.value));
  }
}

// The limits are not symmetric: 1 followed by 309 zeros exceeds the largest double and is refused,
// but a value too small for a double reads as zero with its sign kept. In the NUL row the literal
// is split because "\02" would be a single octal escape, and the length 3 keeps the constructor
// from stopping at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, ToNumberRead,
    ::testing::Values(
        ReadCase{"trailing_point", "1.", 1.0}, ReadCase{"leading_point", ".5", 0.5},
        ReadCase{"negative_no_zero", "-.236", -0.236}, ReadCase{"zero", "0", 0.0},
        ReadCase{"negative_zero", "-0", -0.0}, ReadCase{"plain", "1.2345", 1.2345},
        ReadCase{"leading_zeros", "007.50", 7.5}, ReadCase{"minus_point_digit", "-5.", -5.0},
        ReadCase{"nearest_double", "0.1", 0.1}, ReadCase{"empty", "", std::nullopt},
        ReadCase{"point", ".", std::nullopt}, ReadCase{"minus", "-", std::nullopt},
        ReadCase{"minus_point", "-.", std::nullopt}, ReadCase{"word", "abc", std::nullopt},
        ReadCase{"two_points", "1.2.3", std::nullopt}, ReadCase{"plus", "+1", std::nullopt},
        ReadCase{"leading_blank", " 1", std::nullopt},
        ReadCase{"trailing_blank", "1 ", std::nullopt}, ReadCase{"exponent", "1e5", std::nullopt},
        ReadCase{"inf", "inf", std::nullopt}, ReadCase{"nan", "nan", std::nullopt},
        ReadCase{"thousands", "1,000", std::nullopt},
        ReadCase{"comma_decimal", "1,5", std::nullopt},
        ReadCase{"double_minus", "--1", std::nullopt}, ReadCase{"inner_minus", "1-2", std::nullopt},
        ReadCase{"hex", "0x10", std::nullopt},
        ReadCase{"nul_inside",
                 std::string("1\0"
                             "2",
                             3),
                 std::nullopt},
        ReadCase{"fullwidth_digit", "\xEF\xBC\x91", std::nullopt},
        ReadCase{"arabic_indic_digit", "\xD9\xA1", std::nullopt},
        ReadCase{"too_large", "1" + std::string(309, '0'), std::nullopt},
        ReadCase{"largest_fits", "1" + std::string(308, '0'), 1e308},
        ReadCase{"too_small_is_zero", "0." + std::string(400, '0') + "1", 0.0},
        ReadCase{"too_small_negative", "-0." + std::string(400, '0') + "1", -0.0},
        ReadCase{"smallest_denormal", "0." + std::string(323, '0') + "5", 5e-324}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ToNumber, ReadsAMegabyteOfDigits) {
  std::string text(1 << 20, '0');
  // The point at index 1000 leaves 1000 whole digits before it, so index 999 is the units digit
  // and index 0 the highest. Setting them in turn makes the value 4, then more than 9e999.
  text[1000] = '.';
  text.back() = '3';
  EXPECT_EQ(ToNumber(text), 0.0);  // 1e-1048000 is below any double
  text[999] = '4';
  EXPECT_EQ(ToNumber(text), 4.0);
  text[0] = '9';
  EXPECT_EQ(ToNumber(text), std::nullopt);  // 1000 integer digits
}

// The decimal separator is "." under any locale.
TEST(NumberTexts, IgnoreTheProcessLocale) {
  bool any = false;
  for (const char *name :
       {"de_DE.UTF-8", "fr_FR.UTF-8", "German_Germany.1252", "French_France.1252"}) {
    // setlocale returns null for a locale that isn't installed. The list holds both Unix and
    // Windows names, so some are expected to be missing.
    if (!std::setlocale(LC_ALL, name)) continue;
    any = true;
    EXPECT_EQ(MaskFormat(1.23456, kMask4), "1.2346") << name;
    EXPECT_EQ(MaskFormat(12345.6789, kMask2), "12345.68") << name;
    EXPECT_EQ(ToNumber("1.5"), 1.5) << name;
    EXPECT_FALSE(IsNumericText("1,5")) << name;
  }
  // The locale belongs to the whole process, so it goes back to "C" before the skip below can
  // leave the test.
  std::setlocale(LC_ALL, "C");
  if (!any) GTEST_SKIP() << "no German or French locale installed";
}

}  // namespace
}  // namespace vantrel

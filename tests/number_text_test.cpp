/*
 * Pins down how number texts are recognised, read and written, with the separators passed in by
 * the caller rather than taken from the system. IsNumericText decides whether a text counts as a
 * number, TextToNumber and TextToLong read it, and NumberToText, IntegerToText and FormatPattern
 * write values back. Most tests are tables of inputs and exact results. The rounding rules differ
 * between these functions, and the tables hold the cases that tell them apart.
 */
#include "numeric/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numeric/stat_experience.h"

namespace kodelcalc {
namespace {

// The decimal separator comes first, the grouping separator second.
const NumberSeparators kKorean{".", ","};
const NumberSeparators kGerman{",", "."};
const NumberSeparators kNarrowSpace{",", "\u202f"};  // fr-FR, three bytes

struct NumericCase {
  const char* text;
  bool numeric;
};

TEST(IsNumericText, AcceptsOnlyTheDecimalForm) {
  // Spaces and tabs around the number are ignored, but a newline is not. Grouping separators need
  // a digit on both sides and must come before the decimal separator; the size of the groups does
  // not matter, so "10,00" passes. An exponent needs digits. A value too large for a double is
  // refused, while one too small is accepted as 0.
  const NumericCase cases[] = {
      {"", false},
      {"   ", false},
      {"\t", false},
      {" 12 ", true},
      {"\t12\t", true},
      {"-95", true},
      {"+3", true},
      {"1,000,000", true},
      {"10,00", true},
      {"1,0,0", true},
      {".5", true},
      {"5.", true},
      {"-.5", true},
      {"1e3", true},
      {"1.5E-2", true},
      {"1E+2", true},
      {"0", true},
      {"-0", true},
      {"12a", false},
      {".", false},
      {"-", false},
      {"+", false},
      {"1.2.3", false},
      {"2억", false},
      {"50%", false},
      {"1e", false},
      {"1e+", false},
      {"e5", false},
      {"--1", false},
      {"+-1", false},
      {"1 2", false},
      {"- 1", false},
      {"1,", false},
      {",1", false},
      {"1,,0", false},
      {"1.000,5", false},  // grouping after the decimal separator
      {"1,000.5", true},
      {"0x10", false},
      {"&H10", false},
      {"inf", false},
      {"Infinity", false},
      {"nan", false},
      {"1D3", false},
      {"(5)", false},
      {"5-", false},
      {"$5", false},
      {"\uFF13", false},  // full-width three
      {"1e308", true},
      {"1.7976931348623157e308", true},
      {"1.8e308", false},  // beyond the double range
      {"1e400", false},
      {"-1e400", false},
      {"1e99999999999999999999", false},
      {"1e-400", true},    // too small: reads as 0
      {"0e99999", true},
      {"12\n", false},
  };
  for (const NumericCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsNumericText(c.text, kKorean), c.numeric);
  }
}

TEST(IsNumericText, UsesTheSeparatorsPassedIn) {
  EXPECT_TRUE(IsNumericText("1.000,5", kGerman));
  // With the German pair the comma is the decimal separator, so the dot after it is a grouping
  // separator in the wrong place.
  EXPECT_FALSE(IsNumericText("1,000.5", kGerman));
  EXPECT_TRUE(IsNumericText("1\u202f000,5", kNarrowSpace));
  EXPECT_FALSE(IsNumericText("1\u202f", kNarrowSpace));
  // Only two of the separator's three bytes are present, so it has to be matched as a whole and
  // not byte by byte.
  EXPECT_FALSE(IsNumericText("1\xe2\x80", kNarrowSpace));  // cut separator
  // A grouping separator equal to the decimal one stands for the decimal.
  EXPECT_TRUE(IsNumericText("1.5", NumberSeparators{".", "."}));
  // The second dot is read as another decimal separator, which no number may have.
  EXPECT_FALSE(IsNumericText("1.0.0", NumberSeparators{".", "."}));
}

struct ValueCase {
  const char* text;
  double value;
};

TEST(TextToNumber, GivesTheNearestDouble) {
  // Grouping separators are simply dropped, so "10,00" reads as 1000. Texts with more digits than
  // a double can hold must still give the closest double, down to the smallest one above zero.
  const ValueCase cases[] = {
      {"1,000,000", 1000000},
      {"1000000", 1000000},
      {"1e6", 1000000},
      {" -95 ", -95},
      {".5", 0.5},
      {"5.", 5},
      {"1,000.5", 1000.5},
      {"10,00", 1000},
      {"1.5e2", 150},
      {"1.5E-2", 0.015},
      {"+3", 3},
      {"0.1", 0.1},
      {"2.675", 2.675},
      {"000123.4500", 123.45},
      {"1e-400", 0},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"0.000000000000000000000000000001", 1e-30},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    // An exact comparison on purpose: EXPECT_DOUBLE_EQ would let a result pass that is a few steps
    // off the nearest double.
    EXPECT_EQ(TextToNumber(c.text, kKorean), c.value);
  }
  EXPECT_EQ(TextToNumber("1.000,5", kGerman), 1000.5);
  EXPECT_EQ(TextToNumber("-1\u202f234,25", kNarrowSpace), -1234.25);
}

TEST(TextToNumber, KeepsTheSignOfZero) {
  // -0.0 equals 0.0 in a comparison, so only signbit can tell them apart. The sign also survives
  // when the value is too small and becomes zero.
  EXPECT_TRUE(std::signbit(TextToNumber("-0", kKorean)));
  EXPECT_TRUE(std::signbit(TextToNumber("-1e-400", kKorean)));
  EXPECT_FALSE(std::signbit(TextToNumber("0", kKorean)));
}

TEST(TextToNumber, ReadsVeryLongTexts) {
  // The range check has to follow the value, not the exponent: this text has none and is still too
  // large.
  const std::string digits(100000, '9');
  EXPECT_FALSE(IsNumericText(digits, kKorean));  // 1e100000
  const std::string tiny = "0." + std::string(100000, '0') + "1";
  EXPECT_TRUE(IsNumericText(tiny, kKorean));
  EXPECT_EQ(TextToNumber(tiny, kKorean), 0.0);
  // The last digit is far below the precision of a double, so the result is exactly 1.
  const std::string fine = "1." + std::string(100000, '0') + "1";
  EXPECT_EQ(TextToNumber(fine, kKorean), 1.0);
}

struct TextCase {
  double value;
  const char* text;
};

TEST(NumberToText, WritesTheGeneralForm) {
  // Values are rounded to 15 significant digits, and trailing zeros are dropped. The exponent form
  // starts at 1E+15 and below 0.0001, decided after rounding: 999999999999999.9 becomes 1E+15,
  // while 99999999999999.99 becomes 100000000000000, which still fits 15 digits. The exponent has
  // a sign and at least two digits, and negative zero loses its minus.
  const TextCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {72.4375, "72.4375"},
      {0.5, "0.5"},
      {-300, "-300"},
      {1234567.5, "1234567.5"},
      {0.1 + 0.2, "0.3"},
      {1e15, "1E+15"},
      {0.00001, "1E-05"},
      {0.0001, "0.0001"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.9, "1E+15"},
      {99999999999999.99, "100000000000000"},
      {7.25, "7.25"},
      {-56.25, "-56.25"},
      {6999.999999999999, "7000"},
      {1.5e-7, "1.5E-07"},
      {-2.5e100, "-2.5E+100"},
      {1e-100, "1E-100"},
      {5.4, "5.4"},
      {100.5, "100.5"},
      {1.7976931348623157e308, "1.79769313486232E+308"},
      {4.9406564584124654e-324, "4.94065645841247E-324"},
      {0.000123456789012345678, "0.000123456789012346"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberToText(c.value, kKorean), c.text);
  }
  // Only the decimal separator is used; this form has no grouping.
  EXPECT_EQ(NumberToText(1234567.5, kGerman), "1234567,5");
  EXPECT_EQ(NumberToText(1.5e20, kGerman), "1,5E+20");
}

// Found by fuzzing: 15 significant digits of the largest doubles round up
// beyond the double range, so their general form is no number text; every
// smaller value reads back as itself at 15 digits.
TEST(NumberToText, GeneralFormOfTheLargestDoublesDoesNotReadBack) {
  const double largest = std::numeric_limits<double>::max();
  EXPECT_EQ(NumberToText(largest, kKorean), "1.79769313486232E+308");
  EXPECT_EQ(NumberToText(-largest, kKorean), "-1.79769313486232E+308");
  // The rounded text ends in ...232 while the largest double ends in ...23157, so reading it back
  // would overflow.
  EXPECT_FALSE(IsNumericText(NumberToText(largest, kKorean), kKorean));
  const double below = 1.7976931348623149e308;  // 15 digits: 1.79769313486231
  EXPECT_EQ(NumberToText(below, kKorean), "1.79769313486231E+308");
  EXPECT_TRUE(IsNumericText(NumberToText(below, kKorean), kKorean));
  // What comes back is the 15-digit value, not below itself, whose later digits the text no longer
  // holds.
  EXPECT_EQ(TextToNumber(NumberToText(below, kKorean), kKorean), 1.79769313486231e308);
}

TEST(NumberToText, NamesTheValuesNoCalculatorProduces) {
  // These names do not depend on the separators. "Infinity" is also refused by IsNumericText, so
  // it cannot be read back.
  EXPECT_EQ(NumberToText(std::numeric_limits<double>::quiet_NaN(), kKorean), "NaN");
  EXPECT_EQ(NumberToText(std::numeric_limits<double>::infinity(), kKorean), "Infinity");
  EXPECT_EQ(NumberToText(-std::numeric_limits<double>::infinity(), kKorean), "-Infinity");
}

TEST(IntegerToText, WritesPlainDigits) {
  EXPECT_EQ(IntegerToText(35), "35");
  EXPECT_EQ(IntegerToText(-5), "-5");
  EXPECT_EQ(IntegerToText(0), "0");
  // The last two values are the ends of the 16-bit signed range.
  EXPECT_EQ(IntegerToText(32767), "32767");
  EXPECT_EQ(IntegerToText(-32768), "-32768");
}

struct LongCase {
  const char* text;
  std::int32_t value;
};

TEST(TextToLong, RoundsHalvesToEven) {
  // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4. FormatPattern differs here and
  // turns 2.5 into 3. Values outside the 32-bit range stop at its ends, so "1e10" gives
  // 2147483647. The lower end is written as a subtraction because 2147483648 does not fit an int
  // literal.
  const LongCase cases[] = {
      {"2.5", 2},      {"3.5", 4},   {"-2.5", -2}, {"-3.5", -4}, {"11", 11},
      {"10.6", 11},    {"0.5", 0},   {"1.5", 2},   {"0.6", 1},   {"0.4", 0},
      {"100", 100},    {"99.5", 100}, {"2.4999999999999996", 2},
      {"-0.5", 0},     {"1e10", 2147483647}, {"-1e10", -2147483647 - 1},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToLong(c.text, kKorean), c.value);
  }
}

struct PatternCase {
  double value;
  NumberPattern pattern;
  const char* text;
};

TEST(FormatPattern, RoundsHalfAwayFromZeroOnFifteenDigits) {
  using enum NumberPattern;
  // Rounding happens in two steps, first to 15 significant digits and then to the decimals of the
  // pattern. The double for 2.675 lies slightly below it, but the first step restores 2.675 and
  // the second gives 2.68. Digits after the fifteenth become zeros, as in
  // 1,234,567,890,123,460,000. A whole part of zero is left out, so 0 gives ".00" or, with Whole,
  // an empty text. The minus sign is dropped when nothing but zeros remains.
  const PatternCase cases[] = {
      {0, Whole, ""},
      {0, TwoDecimals, ".00"},
      {0, ThreeDecimals, ".000"},
      {-0.0, Whole, ""},
      {0.4, Whole, ""},
      {0.5, Whole, "1"},
      {2.5, Whole, "3"},
      {3.5, Whole, "4"},
      {1234567.891, Whole, "1,234,568"},
      {1234567.891, TwoDecimals, "1,234,567.89"},
      {1234567.891, ThreeDecimals, "1,234,567.891"},
      {0.05, TwoDecimals, ".05"},
      {2.675, TwoDecimals, "2.68"},
      {999.9996, ThreeDecimals, "1,000.000"},
      {-1234.5, Whole, "-1,235"},
      {0.25, ThreeDecimals, ".250"},
      {275625, Whole, "275,625"},
      {999, Whole, "999"},
      {1000, Whole, "1,000"},
      {100000, Whole, "100,000"},
      {0.0005, ThreeDecimals, ".001"},
      {0.0004999, ThreeDecimals, ".000"},
      {0.0000005, TwoDecimals, ".00"},
      {65.99999999999999, ThreeDecimals, "66.000"},
      {9.999999999999998, ThreeDecimals, "10.000"},
      {4545454.545454545, TwoDecimals, "4,545,454.55"},
      {4e12, TwoDecimals, "4,000,000,000,000.00"},
      {67500000000, ThreeDecimals, "67,500,000,000.000"},
      {1e20, Whole, "100,000,000,000,000,000,000"},
      {1234567890123456789.0, Whole, "1,234,567,890,123,460,000"},
      {999999999999999.9, Whole, "1,000,000,000,000,000"},
      {0.9999, ThreeDecimals, "1.000"},
      {-0.4, Whole, ""},       // shows as zero: no minus sign
      {-0.0004, ThreeDecimals, ".000"},
      {-0.0005, ThreeDecimals, "-.001"},
      {-77.76, ThreeDecimals, "-77.760"},
      {0.4628571428571429, ThreeDecimals, ".463"},
      {4.9406564584124654e-324, Whole, ""},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatPattern(c.value, c.pattern, kKorean), c.text);
  }
}

TEST(FormatPattern, UsesTheSeparatorsPassedIn) {
  EXPECT_EQ(FormatPattern(1234567.891, NumberPattern::TwoDecimals, kGerman),
            "1.234.567,89");
  EXPECT_EQ(FormatPattern(1234567.891, NumberPattern::Whole, kNarrowSpace),
            "1\u202f234\u202f568");
}

TEST(FormatPattern, FormatsTextsThatAreNumbers) {
  // The overload for texts formats the value if the text is a number and returns other texts
  // unchanged. The spaces around " 2.5 " are gone because the value is written anew.
  EXPECT_EQ(FormatPattern("1000000", NumberPattern::Whole, kKorean), "1,000,000");
  EXPECT_EQ(FormatPattern("50000", NumberPattern::Whole, kKorean), "50,000");
  EXPECT_EQ(FormatPattern(" 2.5 ", NumberPattern::Whole, kKorean), "3");
  EXPECT_EQ(FormatPattern("abc", NumberPattern::Whole, kKorean), "abc");
  EXPECT_EQ(FormatPattern("", NumberPattern::Whole, kKorean), "");
  EXPECT_EQ(FormatPattern("2억", NumberPattern::Whole, kKorean), "2억");
}

TEST(FormatPattern, NamesTheValuesNoCalculatorProduces) {
  EXPECT_EQ(FormatPattern(std::numeric_limits<double>::quiet_NaN(),
                          NumberPattern::Whole, kKorean),
            "NaN");
  // The pattern has no effect on these names; no decimals are added.
  EXPECT_EQ(FormatPattern(-std::numeric_limits<double>::infinity(),
                          NumberPattern::TwoDecimals, kKorean),
            "-Infinity");
}

TEST(Truncate, MovesTowardZero) {
  EXPECT_EQ(Truncate(2.7), 2);
  EXPECT_EQ(Truncate(-2.7), -2);
  EXPECT_EQ(Truncate(5), 5);
  EXPECT_EQ(Truncate(0.999999), 0);
  // No rounding to 15 digits comes first, so this gives 6999, whereas NumberToText writes 7000 for
  // the same value.
  EXPECT_EQ(Truncate(6999.999999999999), 6999);
}

TEST(StatExperience, AddsHpTwiceAndMpTimesThreePointFour) {
  EXPECT_EQ(StatExperience("1000000", "1000000", kKorean), 5400000);
  // Written as a sum so that the expected double goes through the same arithmetic as the result.
  EXPECT_EQ(StatExperience("1", "1", kKorean), 2 + 1 * 3.4);
  EXPECT_EQ(StatExperience("5,000,000", "5000000", kKorean), 27000000);
  // The fraction counts: 2097143.5 * 2 is 4194287, and 5 * 3.4 adds 17.
  EXPECT_EQ(StatExperience("2097143.5", "5", kKorean), 4194304);
}

}  // namespace
}  // namespace kodelcalc

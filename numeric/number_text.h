#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number texts as the calculators read and write them. Texts are UTF-8.
// Nothing here reads global state: the locale's separators are passed in,
// and parsing and printing never depend on the C locale.

namespace kodelcalc {

// The decimal and digit-grouping separators of the user's locale, each one
// or more UTF-8 bytes ("." and "," on Korean systems; "," and "." in German;
// some locales group with U+202F, three bytes).
struct NumberSeparators {
  std::string decimal = ".";
  std::string grouping = ",";
};

// The patterns of FormatPattern, named after their pattern text.
enum class NumberPattern {
  Whole,          // "#,###"
  TwoDecimals,    // "#,###.00"
  ThreeDecimals,  // "#,###.000"
};

// True when `text` writes a decimal number: blanks or tabs, an optional
// "+" or "-", digits with an optional decimal separator (".5" and "5." count,
// "." does not), grouping separators only between two digits before the
// decimal separator, an optional exponent "E"/"e" with optional sign and
// digits, then blanks or tabs and nothing else.
//   " 12 ", "-95", "1,000,000", "10,00", "1.5E-2"  -> true
//   "", "   ", "12a", ".", "1.2.3", "2억", "50%", "1,", "0x10", "inf" -> false
// A value beyond the double range ("1e400") is refused; one too small to
// hold ("1e-400") is accepted and reads as 0. Full-width digits are not
// digits, and currency signs, trailing signs and parentheses are refused.
bool IsNumericText(std::string_view text, const NumberSeparators& separators);

// The double nearest to the value `text` writes; grouping is ignored.
//   "1,000.5" -> 1000.5, "10,00" -> 1000, " -95 " -> -95, ".5" -> 0.5
// Only for texts that IsNumericText accepts; any other text gives 0.
double TextToNumber(std::string_view text, const NumberSeparators& separators);

// The general decimal form of a double: at most 15 significant digits,
// trailing zeros dropped, no grouping; fixed notation when the exponent E of
// the first digit satisfies -5 < E < 15, else scientific with "E", a sign
// and at least two exponent digits. Zero of either sign is "0".
//   72.4375 -> "72.4375", -300 -> "-300", 0.1 + 0.2 -> "0.3",
//   1e15 -> "1E+15", 0.00001 -> "1E-05", 1234567890123456 ->
//   "1.23456789012346E+15"
// Not-a-number and the infinities, which no calculator produces, give
// "NaN", "Infinity" and "-Infinity".
std::string NumberToText(double x, const NumberSeparators& separators);

// The decimal digits of n with "-" when negative, no grouping: -5 -> "-5".
std::string IntegerToText(std::int16_t n);

// TextToNumber(text) rounded to the nearest integer, halves to the even one:
//   "2.5" -> 2, "3.5" -> 4, "-2.5" -> -2, "10.6" -> 11
// Only for texts that IsNumericText accepts. Values beyond the 32-bit range
// saturate at its ends.
std::int32_t TextToLong(std::string_view text,
                        const NumberSeparators& separators);

// `value` with the pattern's P decimal places (0, 2 or 3): the value's 15
// significant digits rounded half away from zero to P places, the integer
// part grouped by threes and left out when it is zero, then the decimal
// separator and exactly P digits. A value that shows as zero gets no "-".
//   0 -> "", ".00", ".000"; 0.5 -> "1"; 2.675 with TwoDecimals -> "2.68";
//   999.9996 with ThreeDecimals -> "1,000.000"; -1234.5 -> "-1,235"
// Not-a-number and the infinities give "NaN", "Infinity" and "-Infinity".
std::string FormatPattern(double value, NumberPattern pattern,
                          const NumberSeparators& separators);

// A text formatted as its number when IsNumericText accepts it, and
// returned unchanged otherwise: "1000000" -> "1,000,000", "abc" -> "abc".
std::string FormatPattern(std::string_view text, NumberPattern pattern,
                          const NumberSeparators& separators);

// x without its fractional part, toward zero: 2.7 -> 2, -2.7 -> -2.
double Truncate(double x);

// The 억 unit, 100,000,000.
inline constexpr double kEok = 100000000.0;

}  // namespace kodelcalc

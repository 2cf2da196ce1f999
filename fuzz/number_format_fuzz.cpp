// Writing numbers: NumberToText and the three FormatPattern patterns on any
// double (NaN, infinities, subnormals included), and FormatPattern on any
// text, with any separators.
//   input: 8 bytes, the double's bits (zeros where the input is shorter),
//   then fields: text, decimal separator, grouping separator (optional)
// Each double is checked, and so is the value of the text when it is a
// number. Properties:
//   - the general form is what C's "%.15G" writes (zero as "0", no "-0"),
//     and reads back as the value at 15 significant digits (refused when
//     those lie beyond the double range, as 1.79769313486232E+308 does);
//   - a pattern's output is an optional "-", groups of three digits with no
//     leading zero (or nothing when the integer part is zero), then exactly
//     its decimal places, and these digits are the value's 15 significant
//     digits rounded half away from zero, worked out here in integers;
//   - other separators change only the separators in the output;
//   - a text is formatted as its number when it is one, else kept as it is.

#include "fuzz/fuzz_target.h"

namespace kodelcalc::fuzz {
namespace {

const NumberSeparators kKorean{".", ","};

std::string Printed(const char* format, double x) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, x);
  return buffer;
}

std::string NonFiniteName(double x) {
  if (std::isnan(x)) return "NaN";
  return x < 0 ? "-Infinity" : "Infinity";
}

void CheckGeneralForm(double x, const NumberSeparators& separators) {
  const std::string inputs = "value " + Exact(x);
  const std::string text = NumberToText(x, kKorean);
  if (!std::isfinite(x)) {
    Check(text == NonFiniteName(x), "NaN and the infinities have their names",
          inputs + "\ngot " + Quoted(text));
  } else if (x == 0.0) {
    Check(text == "0", "zero of either sign is \"0\"", inputs + "\ngot " + Quoted(text));
  } else {
    const std::string expected = Printed("%.15G", x);
    Check(text == expected, "the general form is what %.15G writes",
          inputs + "\ngot " + Quoted(text) + "\n%.15G " + Quoted(expected));
    // Near the largest double, 15 digits round up beyond the double range.
    const double fifteenDigits = std::strtod(Printed("%.14e", x).c_str(), nullptr);
    Check(IsNumericText(text, kKorean) == std::isfinite(fifteenDigits),
          "the general form is a number text unless 15 digits exceed the range",
          inputs + "\ngot " + Quoted(text));
    const double readBack =
        std::isfinite(fifteenDigits) ? TextToNumber(text, kKorean) : fifteenDigits;
    Check(readBack == fifteenDigits,
          "the general form reads back as the value at 15 significant digits",
          inputs + "\ntext " + Quoted(text) + "\nreads " + Exact(readBack));
  }
  const std::string other = NumberToText(x, separators);
  Check(other == WithSeparators(text, separators),
        "other separators change only the decimal separator",
        inputs + "\ndecimal " + Quoted(separators.decimal) + "\ngot " + Quoted(other));
}

// The digits of |x| at 15 significant digits, times 10^places, rounded half
// away from zero to an integer: "0" when it rounds to nothing.
std::string ScaledDigits(double x, int places) {
  if (x == 0.0) return "0";
  const std::string scientific = Printed("%.14e", std::fabs(x));  // d.ddd…e±xx
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, 14);
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  const int shift = exponent - 14 + places;  // value x 10^places = M x 10^shift
  if (shift >= 0) return digits + std::string(static_cast<std::size_t>(shift), '0');
  if (shift < -15) return "0";  // M < 10^15: below a tenth
  const std::uint64_t mantissa = std::strtoull(digits.c_str(), nullptr, 10);
  std::uint64_t unit = 1;
  for (int i = 0; i < -shift; ++i) unit *= 10;
  std::uint64_t whole = mantissa / unit;
  if (2 * (mantissa % unit) >= unit) ++whole;
  return std::to_string(whole);
}

void CheckPattern(double x, NumberPattern pattern, int places,
                  const NumberSeparators& separators) {
  const std::string inputs =
      "value " + Exact(x) + "\nplaces " + std::to_string(places);
  const std::string text = FormatPattern(x, pattern, kKorean);
  const std::string other = FormatPattern(x, pattern, separators);
  Check(other == WithSeparators(text, separators),
        "other separators change only the separators",
        inputs + "\nKorean " + Quoted(text) + "\ngot " + Quoted(other));
  if (!std::isfinite(x)) {
    Check(text == NonFiniteName(x), "NaN and the infinities have their names",
          inputs + "\ngot " + Quoted(text));
    return;
  }

  std::string scaled = ScaledDigits(x, places);
  const bool zero = scaled == "0";
  const auto decimals = static_cast<std::size_t>(places);
  if (scaled.size() < decimals + 1) scaled.insert(0, decimals + 1 - scaled.size(), '0');
  std::string integer = scaled.substr(0, scaled.size() - decimals);
  const std::string fraction = scaled.substr(scaled.size() - decimals);
  integer.erase(0, integer.find_first_not_of('0'));  // "" when zero

  std::string_view rest = text;
  const bool minus = rest.starts_with('-');
  if (minus) rest.remove_prefix(1);
  Check(minus == (x < 0 && !zero), "only a value that does not show as zero gets \"-\"",
        inputs + "\ngot " + Quoted(text));
  if (places > 0) {
    Check(rest.size() > decimals && rest[rest.size() - decimals - 1] == '.',
          "the pattern has its decimal separator before its places",
          inputs + "\ngot " + Quoted(text));
    Check(rest.substr(rest.size() - decimals) == fraction,
          "the decimals are the 15 digits rounded half away from zero",
          inputs + "\ngot " + Quoted(text) + "\nexpected decimals " + fraction);
    rest.remove_suffix(decimals + 1);
  }
  // Grouped digits: 1 to 3 without a leading zero, then groups of 3.
  std::string shownInteger;
  bool grouped = true;
  if (!rest.empty()) {
    std::size_t groups = 0;
    for (;;) {
      const std::size_t cut = rest.find(',');
      const std::string_view digits = rest.substr(0, cut);
      const bool first = groups++ == 0;
      grouped = grouped && digits.find_first_not_of("0123456789") == std::string_view::npos &&
                (first ? !digits.empty() && digits.size() <= 3 && digits[0] != '0'
                       : digits.size() == 3);
      shownInteger += digits;
      if (cut == std::string_view::npos) break;
      rest.remove_prefix(cut + 1);
    }
  }
  Check(grouped, "the integer part is grouped by threes with no leading zero",
        inputs + "\ngot " + Quoted(text));
  Check(shownInteger == integer,
        "the integer part is the 15 digits rounded half away from zero",
        inputs + "\ngot " + Quoted(text) + "\nexpected integer " + integer);
}

void CheckDouble(double x, const NumberSeparators& separators) {
  CheckGeneralForm(x, separators);
  CheckPattern(x, NumberPattern::Whole, 0, separators);
  CheckPattern(x, NumberPattern::TwoDecimals, 2, separators);
  CheckPattern(x, NumberPattern::ThreeDecimals, 3, separators);
}

void CheckTextPattern(std::string_view text, const NumberSeparators& separators) {
  const bool numeric = IsNumericText(text, separators);
  for (const NumberPattern pattern :
       {NumberPattern::Whole, NumberPattern::TwoDecimals, NumberPattern::ThreeDecimals}) {
    const std::string formatted = FormatPattern(text, pattern, separators);
    const std::string expected =
        numeric ? FormatPattern(TextToNumber(text, separators), pattern, separators)
                : std::string(text);
    Check(formatted == expected,
          "a number text is formatted as its number, any other kept as it is",
          "text " + Quoted(text) + "\ngot " + Quoted(formatted) + "\nexpected " +
              Quoted(expected));
  }
}

}  // namespace
}  // namespace kodelcalc::fuzz

void kodelcalc::fuzz::FuzzOne(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bits[8] = {};
  const std::size_t head = size < 8 ? size : 8;
  std::memcpy(bits, data, head);
  double x = 0;
  std::memcpy(&x, bits, sizeof x);

  const Fields fields(data + head, size - head);
  const NumberSeparators separators = fields.SeparatorsFrom(1);
  CheckDouble(x, separators);
  CheckTextPattern(fields[0], separators);
  if (IsNumericText(fields[0], separators)) {
    CheckDouble(TextToNumber(fields[0], separators), separators);
  }
}

// Reading number texts: IsNumericText, TextToNumber and TextToLong on any
// text with any separators.
//   fields: text, decimal separator, grouping separator (the last two
//   optional; Korean "." and "," when missing)
// Properties: an accepted text has a finite value, and a refused one reads
// as +0; TextToLong is that value rounded half to even and saturated; blanks
// around a text change nothing. For separators that cannot be mistaken for
// the rest of a number, acceptance and value agree with a second reading of
// the grammar, written differently, whose value the C library's strtod
// gives.

#include <cerrno>
#include <cfenv>
#include <optional>

#include "fuzz/fuzz_target.h"

namespace kodelcalc::fuzz {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

bool SameDouble(double a, double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

// Separators that hold no character a number uses and that neither holds
// the other, so that a text splits at them in one way only.
bool Unambiguous(const NumberSeparators& separators) {
  const std::string& decimal = separators.decimal;
  const std::string& grouping = separators.grouping;
  for (const std::string* separator : {&decimal, &grouping}) {
    if (separator->empty()) return false;
    if (separator->find_first_of("0123456789eE+- \t") != std::string::npos) {
      return false;
    }
  }
  return decimal.find(grouping) == std::string::npos &&
         grouping.find(decimal) == std::string::npos;
}

// The value of `text` read by splitting it at its parts: blanks cut off,
// sign, exponent after the first "e" or "E", one decimal separator, groups
// of digits between grouping separators. Nothing when it is not a number
// or lies beyond the double range.
std::optional<double> ReferenceValue(std::string_view text,
                                     const NumberSeparators& separators) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  std::string plain;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    plain.push_back(text.front());
    text.remove_prefix(1);
  }
  std::string_view mantissa = text;
  std::string_view exponent;
  const std::size_t e = text.find_first_of("eE");
  if (e != std::string_view::npos) {
    mantissa = text.substr(0, e);
    exponent = text.substr(e + 1);
    std::string_view exponentDigits = exponent;
    if (!exponentDigits.empty() &&
        (exponentDigits.front() == '+' || exponentDigits.front() == '-')) {
      exponentDigits.remove_prefix(1);
    }
    if (exponentDigits.empty() || !AllDigits(exponentDigits)) return std::nullopt;
  }
  std::string_view integer = mantissa;
  std::string_view fraction;
  const std::size_t point = mantissa.find(separators.decimal);
  if (point != std::string_view::npos) {
    integer = mantissa.substr(0, point);
    fraction = mantissa.substr(point + separators.decimal.size());
    if (!AllDigits(fraction)) return std::nullopt;
  }
  std::string integerDigits;
  if (!integer.empty()) {
    for (;;) {
      const std::size_t cut = integer.find(separators.grouping);
      const std::string_view group = integer.substr(0, cut);
      if (group.empty() || !AllDigits(group)) return std::nullopt;
      integerDigits += group;
      if (cut == std::string_view::npos) break;
      integer.remove_prefix(cut + separators.grouping.size());
    }
  }
  if (integerDigits.empty() && fraction.empty()) return std::nullopt;
  plain += integerDigits + "." + std::string(fraction);
  if (!exponent.empty()) plain += "e" + std::string(exponent);

  errno = 0;
  const double value = std::strtod(plain.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

std::int32_t ExpectedLong(double value) {
  const double whole = std::nearbyint(value);  // ties to even
  if (whole <= -2147483648.0) return INT32_MIN;
  if (whole >= 2147483647.0) return INT32_MAX;
  return static_cast<std::int32_t>(whole);
}

void CheckText(std::string_view text, const NumberSeparators& separators) {
  const std::string inputs = "text " + Quoted(text) + DescribeSeparators(separators);
  const bool accepted = IsNumericText(text, separators);
  const double value = TextToNumber(text, separators);
  if (accepted) {
    Check(std::isfinite(value), "an accepted text has a finite value",
          inputs + "\nvalue " + Exact(value));
  } else {
    Check(SameDouble(value, 0.0), "a refused text reads as +0",
          inputs + "\nvalue " + Exact(value));
  }
  const std::int32_t rounded = TextToLong(text, separators);
  Check(rounded == ExpectedLong(value),
        "TextToLong rounds the value half to even and saturates",
        inputs + "\nvalue " + Exact(value) + "\ngot " + std::to_string(rounded));

  if (!Unambiguous(separators)) return;
  const std::string padded = " \t" + std::string(text) + "\t ";
  Check(IsNumericText(padded, separators) == accepted,
        "blanks around a text do not change whether it is a number", inputs);
  Check(SameDouble(TextToNumber(padded, separators), value),
        "blanks around a text do not change its value", inputs);

  const std::optional<double> reference = ReferenceValue(text, separators);
  Check(accepted == reference.has_value(),
        "acceptance agrees with the reference reading",
        inputs + "\naccepted " + (accepted ? "yes" : "no"));
  if (reference) {
    Check(SameDouble(value, *reference),
          "the value is the double nearest the text, as strtod reads it",
          inputs + "\nvalue " + Exact(value) + "\nstrtod " + Exact(*reference));
  }
}

}  // namespace
}  // namespace kodelcalc::fuzz

void kodelcalc::fuzz::FuzzOne(const std::uint8_t* data, std::size_t size) {
  const Fields fields(data, size);
  const NumberSeparators separators = fields.SeparatorsFrom(1);
  CheckText(fields[0], separators);
  const NumberSeparators korean;
  if (separators.decimal != korean.decimal || separators.grouping != korean.grouping) {
    CheckText(fields[0], korean);
  }
}

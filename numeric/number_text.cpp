#include "numeric/number_text.h"

#include "numeric/significant_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace kodelcalc {
namespace {

constexpr int kSignificantDigits = 15;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number text taken apart: its sign, its digits before and after the
// decimal separator (grouping removed) and its exponent.
struct DecimalText {
  bool negative = false;
  std::string integerDigits;
  std::string fractionDigits;
  std::int64_t exponent = 0;  // saturated far beyond the double range
};

std::optional<DecimalText> ParseDecimalText(std::string_view text,
                                            const NumberSeparators& separators) {
  // A grouping separator equal to the decimal one could not be told apart.
  const std::string_view grouping =
      separators.grouping == separators.decimal ? std::string_view()
                                                : separators.grouping;
  const std::string_view decimal = separators.decimal;
  DecimalText parsed;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto at = [&](std::string_view token) {
    return !token.empty() && text.substr(i).starts_with(token);
  };

  while (i < n && IsBlank(text[i])) ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    parsed.negative = text[i] == '-';
    ++i;
  }
  while (i < n) {
    if (IsDigit(text[i])) {
      parsed.integerDigits.push_back(text[i++]);
    } else if (!parsed.integerDigits.empty() && at(grouping) &&
               i + grouping.size() < n && IsDigit(text[i + grouping.size()])) {
      i += grouping.size();  // only between two digits
    } else {
      break;
    }
  }
  if (at(decimal)) {
    i += decimal.size();
    while (i < n && IsDigit(text[i])) parsed.fractionDigits.push_back(text[i++]);
  }
  if (parsed.integerDigits.empty() && parsed.fractionDigits.empty()) {
    return std::nullopt;
  }
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    if (i >= n || !IsDigit(text[i])) return std::nullopt;
    constexpr std::int64_t kSaturation = 1'000'000'000'000;
    std::int64_t exponent = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
      exponent = std::min(kSaturation, exponent * 10 + (text[i] - '0'));
    }
    parsed.exponent = negativeExponent ? -exponent : exponent;
  }
  while (i < n && IsBlank(text[i])) ++i;
  if (i != n) return std::nullopt;
  return parsed;
}

// The double nearest to a parsed text, or nothing when it lies beyond the
// double range. A value too small to hold is zero, with its sign.
std::optional<double> ValueOf(const DecimalText& parsed) {
  const double zero = parsed.negative ? -0.0 : 0.0;
  const std::string digits = parsed.integerDigits + parsed.fractionDigits;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return zero;
  const std::size_t last = digits.find_last_not_of('0');

  // Decimal exponent of the first significant digit.
  const std::int64_t leadExponent =
      static_cast<std::int64_t>(parsed.integerDigits.size()) -
      static_cast<std::int64_t>(first) - 1 + parsed.exponent;
  constexpr std::int64_t kBeyondRange = 400;  // |double| < 1.8e308, > 4.9e-324
  if (leadExponent > kBeyondRange) return std::nullopt;
  if (leadExponent < -kBeyondRange) return zero;

  // Canonical "d.ddd e±x", which std::from_chars reads without any locale.
  std::string canonical;
  canonical.reserve(last - first + 16);
  if (parsed.negative) canonical.push_back('-');
  canonical.push_back(digits[first]);
  if (last > first) {
    canonical.push_back('.');
    canonical.append(digits, first + 1, last - first);
  }
  canonical.push_back('e');
  canonical.append(std::to_string(leadExponent));

  double value = 0.0;
  const auto [end, error] =
      std::from_chars(canonical.data(), canonical.data() + canonical.size(),
                      value, std::chars_format::scientific);
  if (error == std::errc::result_out_of_range) {
    if (leadExponent > 0) return std::nullopt;
    return zero;
  }
  if (error != std::errc() || end != canonical.data() + canonical.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> NonFiniteText(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
  return std::nullopt;
}

std::string Grouped(std::string_view digits, std::string_view grouping) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 * grouping.size());
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.append(grouping);
    out.push_back(digits[i]);
  }
  return out;
}

int DecimalPlaces(NumberPattern pattern) {
  switch (pattern) {
    case NumberPattern::Whole:
      return 0;
    case NumberPattern::TwoDecimals:
      return 2;
    case NumberPattern::ThreeDecimals:
      return 3;
  }
  return 0;
}

}  // namespace

bool IsNumericText(std::string_view text, const NumberSeparators& separators) {
  const auto parsed = ParseDecimalText(text, separators);
  return parsed && ValueOf(*parsed).has_value();
}

double TextToNumber(std::string_view text, const NumberSeparators& separators) {
  const auto parsed = ParseDecimalText(text, separators);
  if (!parsed) return 0.0;
  return ValueOf(*parsed).value_or(0.0);
}

std::string NumberToText(double x, const NumberSeparators& separators) {
  if (auto special = NonFiniteText(x)) return *special;
  if (x == 0.0) return "0";

  SignificantForm form = SignificantDigitsOf(x);
  std::string& digits = form.digits;
  digits.erase(digits.find_last_not_of('0') + 1);
  const int e = form.exponent;

  std::string out = x < 0 ? "-" : "";
  if (e > -5 && e < 15) {
    const auto integerCount = static_cast<std::size_t>(std::max(e + 1, 0));
    if (integerCount == 0) {
      out += "0";
    } else {
      out += digits.substr(0, integerCount);
      if (digits.size() < integerCount) out.append(integerCount - digits.size(), '0');
    }
    std::string fraction;
    if (e < 0) {
      fraction.assign(static_cast<std::size_t>(-e - 1), '0');
      fraction += digits;
    } else if (digits.size() > integerCount) {
      fraction = digits.substr(integerCount);
    }
    if (!fraction.empty()) out += separators.decimal + fraction;
  } else {
    out.push_back(digits[0]);
    if (digits.size() > 1) out += separators.decimal + digits.substr(1);
    out += e < 0 ? "E-" : "E+";
    const std::string exponent = std::to_string(std::abs(e));
    if (exponent.size() < 2) out.push_back('0');
    out += exponent;
  }
  return out;
}

std::string IntegerToText(std::int16_t n) { return std::to_string(n); }

std::int32_t TextToLong(std::string_view text,
                        const NumberSeparators& separators) {
  const double x = TextToNumber(text, separators);
  double whole = std::floor(x);
  const double rest = x - whole;  // exact
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(whole)) return 0;
  return static_cast<std::int32_t>(std::clamp(whole, kLowest, kHighest));
}

std::string FormatPattern(double value, NumberPattern pattern,
                          const NumberSeparators& separators) {
  if (auto special = NonFiniteText(value)) return *special;
  const int places = DecimalPlaces(pattern);

  // Fixed-point digits of |value|: integer part, then `places` decimals,
  // then the first dropped digit, which decides the rounding.
  std::string integer;
  std::string kept(static_cast<std::size_t>(places), '0');
  char dropped = '0';
  if (value != 0.0) {
    kept.clear();
    const SignificantForm form = SignificantDigitsOf(value);
    const int e = form.exponent;
    auto digitAt = [&](int position) {  // position 0 is the first digit
      return position >= 0 && position < kSignificantDigits
                 ? form.digits[static_cast<std::size_t>(position)]
                 : '0';
    };
    for (int p = 0; p <= e; ++p) integer.push_back(digitAt(p));
    for (int k = 1; k <= places; ++k) kept.push_back(digitAt(e + k));
    dropped = digitAt(e + places + 1);
  }
  std::string all = integer + kept;
  if (dropped >= '5') {
    // Half away from zero: add one to the last kept digit, with carry.
    std::size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') all[--i] = '0';
    if (i == 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[i - 1];
    }
  }
  const std::size_t fractionStart = all.size() - static_cast<std::size_t>(places);
  std::string integerPart = all.substr(0, fractionStart);
  const std::string fractionPart = all.substr(fractionStart);
  integerPart.erase(0, integerPart.find_first_not_of('0'));  // "" when zero

  const bool showsZero = integerPart.empty() &&
                         fractionPart.find_first_not_of('0') == std::string::npos;
  std::string out = value < 0 && !showsZero ? "-" : "";
  out += Grouped(integerPart, separators.grouping);
  if (places > 0) out += separators.decimal + fractionPart;
  return out;
}

std::string FormatPattern(std::string_view text, NumberPattern pattern,
                          const NumberSeparators& separators) {
  if (!IsNumericText(text, separators)) return std::string(text);
  return FormatPattern(TextToNumber(text, separators), pattern, separators);
}

double Truncate(double x) { return std::trunc(x); }

}  // namespace kodelcalc

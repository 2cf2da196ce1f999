// The 15 significant digits against the standard library's own correctly
// rounded form, std::to_chars in scientific form with 14 decimals: the
// header's cases, the doubles nearest to the decimal halves between two
// 15-digit numbers (where a rounding that is not exact goes wrong) and
// their neighbours, exact halves, powers of ten, the ends of the range,
// and doubles of every exponent.
#include "numeric/significant_digits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kodelcalc {
namespace {

SignificantForm Expected(double x) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x),
                                    std::chars_format::scientific, 14);
  const std::string text(buffer, result.ptr);  // "d.dddddddddddddde±xx"
  SignificantForm form;
  form.digits = text.substr(0, 1) + text.substr(2, 14);
  form.exponent = std::stoi(text.substr(17));
  return form;
}

void ExpectAsTheStandardLibrary(double x) {
  const SignificantForm expected = Expected(x);
  const SignificantForm actual = SignificantDigitsOf(x);
  ASSERT_EQ(actual.digits, expected.digits) << std::hexfloat << x;
  ASSERT_EQ(actual.exponent, expected.exponent) << std::hexfloat << x;
}

// The double nearest to `text`, and the one below and above it.
void ExpectAround(const std::string& text) {
  double x = 0;
  std::from_chars(text.data(), text.data() + text.size(), x);
  if (!std::isfinite(x) || x == 0) return;
  ExpectAsTheStandardLibrary(x);
  const double below = std::nextafter(x, 0.0);
  if (below != 0) ExpectAsTheStandardLibrary(below);
  const double above = std::nextafter(x, std::numeric_limits<double>::infinity());
  if (std::isfinite(above)) ExpectAsTheStandardLibrary(above);
}

TEST(SignificantDigits, TheHeaderCases) {
  struct Case {
    double x;
    const char* digits;
    int exponent;
  };
  const Case cases[] = {
      {0.1, "100000000000000", -1},
      {-72.4375, "724375000000000", 1},
      {1000000000000005, "100000000000000", 15},
      {1000000000000015, "100000000000002", 15},
      {0.3, "300000000000000", -1},
      {9.999999999999999e22, "100000000000000", 23},
      {1, "100000000000000", 0},
      {5e-324, "494065645841247", -324},
      {std::numeric_limits<double>::max(), "179769313486232", 308},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const SignificantForm form = SignificantDigitsOf(c.x);
    EXPECT_EQ(form.digits, c.digits);
    EXPECT_EQ(form.exponent, c.exponent);
    ExpectAsTheStandardLibrary(c.x);
  }
}

TEST(SignificantDigits, NearTheHalvesBetweenTwoFifteenDigitNumbers) {
  std::mt19937_64 random(20080404);
  std::uniform_int_distribution<std::uint64_t> digits(100'000'000'000'000, 999'999'999'999'999);
  std::uniform_int_distribution<int> exponents(-340, 310);
  for (int i = 0; i < 20000; ++i) {
    ExpectAround(std::to_string(digits(random)) + "5e" + std::to_string(exponents(random)));
  }
  // The halves where a number of 15 nines rounds up to the next exponent.
  for (int e = -330; e <= 308; ++e) ExpectAround("9999999999999995e" + std::to_string(e));
}

TEST(SignificantDigits, ExactHalvesGoToTheEvenDigit) {
  // Whole numbers from 10^15 to 2^53 are doubles: those ending in 5 lie
  // exactly halfway between two 15-digit numbers.
  std::mt19937_64 random(15);
  std::uniform_int_distribution<std::uint64_t> tens(100'000'000'000'000, 900'719'925'474'099);
  for (int i = 0; i < 5000; ++i) {
    ExpectAsTheStandardLibrary(static_cast<double>(tens(random) * 10 + 5));
  }
  // And a half of a small power of two: 2^-1 ... 2^-60 times 10^15 + 5.
  for (int shift = 1; shift <= 60; ++shift) {
    ExpectAsTheStandardLibrary(std::ldexp(1000000000000005.0, -shift));
  }
}

TEST(SignificantDigits, PowersOfTenAndTheEndsOfTheRange) {
  for (int e = -323; e <= 308; ++e) ExpectAround("1e" + std::to_string(e));
  const double ends[] = {
      std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
      std::nextafter(std::numeric_limits<double>::min(), 0.0),
      std::numeric_limits<double>::max(),
      std::nextafter(std::numeric_limits<double>::max(), 0.0),
      std::numeric_limits<double>::epsilon(), 1 - std::numeric_limits<double>::epsilon() / 2,
  };
  for (const double x : ends) ExpectAsTheStandardLibrary(x);
}

TEST(SignificantDigits, DoublesOfEveryExponent) {
  std::mt19937_64 random(9);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x) || x == 0) continue;
    ExpectAsTheStandardLibrary(x);
  }
  // And the values calculators meet: a few digits, a few decimals.
  std::uniform_int_distribution<int> whole(0, 99'999'999);
  std::uniform_int_distribution<int> places(0, 6);
  for (int i = 0; i < 50000; ++i) {
    const double x = whole(random) / std::pow(10.0, places(random));
    if (x != 0) ExpectAsTheStandardLibrary(x);
    if (x != 0) ExpectAsTheStandardLibrary(x * 1.1);
  }
}

}  // namespace
}  // namespace kodelcalc

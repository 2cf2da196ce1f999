#include "numeric/significant_digits.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace kodelcalc {
namespace {

constexpr int kSignificantDigits = 15;
constexpr std::uint64_t kLowest = 100'000'000'000'000;  // 10^14
constexpr std::uint64_t kBeyond = 1'000'000'000'000'000;  // 10^15

// A natural number of up to 2,560 bits, as large as |x| times 2^1,100 and
// 5^350 need to be. Little end first.
class Natural {
 public:
  explicit Natural(std::uint64_t value) {
    words_[0] = static_cast<std::uint32_t>(value);
    words_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = words_[1] != 0 ? 2 : 1;
  }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      carry += static_cast<std::uint64_t>(words_[i]) * factor;
      words_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) words_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void MultiplyByPowerOfFive(int exponent) {
    constexpr std::uint32_t kFiveToThe13 = 1'220'703'125;
    for (; exponent >= 13; exponent -= 13) MultiplyBy(kFiveToThe13);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    MultiplyBy(rest);
  }

  void ShiftLeft(int bits) {
    const auto words = static_cast<std::size_t>(bits / 32);
    const int shift = bits % 32;
    if (shift != 0) {
      std::uint32_t carry = 0;
      for (std::size_t i = 0; i < size_; ++i) {
        const std::uint32_t word = words_[i];
        words_[i] = word << shift | carry;
        carry = word >> (32 - shift);
      }
      if (carry != 0) words_[size_++] = carry;
    }
    if (words != 0) {
      for (std::size_t i = size_; i-- > 0;) words_[i + words] = words_[i];
      for (std::size_t i = 0; i < words; ++i) words_[i] = 0;
      size_ += words;
    }
  }

  // -1, 0 or 1 as this is less than, equal to or more than `other`.
  int CompareWith(const Natural& other) const {
    if (size_ != other.size_) return size_ < other.size_ ? -1 : 1;
    for (std::size_t i = size_; i-- > 0;) {
      if (words_[i] != other.words_[i]) return words_[i] < other.words_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  std::array<std::uint32_t, 80> words_{};
  std::size_t size_ = 1;
};

// -1, 0 or 1 as the positive finite x is less than, equal to or more than
// n times 10^p, exactly.
int CompareWithDecimal(double x, std::uint64_t n, int p) {
  // x = mantissa times 2^q.
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const auto biased = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int q = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    q = biased - 1075;
  }
  // mantissa 2^q against n 2^p 5^p: both divided by 2^p, and by 5^p where
  // p is positive, or both times 5^-p where it is negative.
  Natural left(mantissa);
  Natural right(n);
  if (q - p >= 0) {
    left.ShiftLeft(q - p);
  } else {
    right.ShiftLeft(p - q);
  }
  if (p >= 0) {
    right.MultiplyByPowerOfFive(p);
  } else {
    left.MultiplyByPowerOfFive(-p);
  }
  return left.CompareWith(right);
}

// x times 10^n, near enough to find the digits from: each step is exact
// or correctly rounded, and no step leaves the double range.
double ScaledByPowerOfTen(double x, int n) {
  constexpr double kStep = 1e22;  // the largest power of ten a double holds exactly
  for (; n >= 22; n -= 22) x *= kStep;
  for (; n <= -22; n += 22) x /= kStep;
  double power = 1;
  for (int i = 0; i < (n < 0 ? -n : n); ++i) power *= 10;
  return n < 0 ? x / power : x * power;
}

}  // namespace

SignificantForm SignificantDigitsOf(double x) {
  x = std::fabs(x);
  // The exponent E of the first digit: 10^E <= x < 10^(E+1). log10(2) times
  // the binary exponent comes within one of it.
  int binary = 0;
  std::frexp(x, &binary);
  int e = static_cast<int>(std::floor((binary - 1) * 0.30102999566398120));
  while (CompareWithDecimal(x, 1, e + 1) >= 0) ++e;
  while (CompareWithDecimal(x, 1, e) < 0) --e;

  // The 15 digits d: x lies within half a unit of d times 10^k, where the
  // unit is 10^k; found near, then moved to the nearest.
  const int k = e - (kSignificantDigits - 1);
  const double scaled = ScaledByPowerOfTen(x, -k);
  auto d = static_cast<std::uint64_t>(std::llround(scaled));
  if (d < kLowest) d = kLowest;
  if (d > kBeyond) d = kBeyond;
  for (;;) {
    const int above = CompareWithDecimal(x, 10 * d + 5, k - 1);  // against d + 1/2
    if (above > 0) {
      ++d;
      continue;
    }
    if (above == 0) {
      if (d % 2 != 0) ++d;
      break;
    }
    const int below = CompareWithDecimal(x, 10 * d - 5, k - 1);  // against d - 1/2
    if (below < 0) {
      --d;
      continue;
    }
    if (below == 0 && d % 2 != 0) --d;
    break;
  }
  // Rounded up to 10^15: the first digit of the next exponent.
  if (d == kBeyond) {
    d = kLowest;
    ++e;
  }

  SignificantForm form;
  form.exponent = e;
  form.digits.resize(kSignificantDigits);
  for (int i = kSignificantDigits - 1; i >= 0; --i) {
    form.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + d % 10);
    d /= 10;
  }
  return form;
}

}  // namespace kodelcalc

/*
 * Checks how an amount and two ratios, given as typed text, become one formatted line or one
 * refusal message. Table rows go through ComputeCashConversion and are judged by IsRefusal or
 * HasLines. The expected values follow amount x ratio / ratio2 towards game money and amount /
 * ratio x ratio2 towards cash. The last two tests convert there and back, and swap the locale
 * separators.
 */
#include "calc/cash_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/expected_messages.h"
#include "tests/test_printers.h"

namespace kodelcalc {
namespace {

// The decimal separator comes first and the grouping separator second.
const NumberSeparators kKorean{".", ","};

constexpr auto kToGameMoney = ConversionDirection::CashToGameMoney;
constexpr auto kToCash = ConversionDirection::GameMoneyToCash;

// There is no direction field, because each row must be refused alike both ways.
struct RefusalCase {
  const char* amount;
  const char* ratio;
  const char* ratio2;
  Message message;
};

TEST(ComputeCashConversion, RefusesInTheOrderOfItsChecks) {
  // Rows with several bad fields fix the order: number tests for amount, ratio and ratio2, then
  // the ranges. So "3000000" with ratio "x" reports the ratio, although the amount is above the
  // accepted 2,000,000. An amount of 0 is allowed, but a ratio of 0 is refused.
  const RefusalCase cases[] = {
      {"", "500", "1.1", expected::kAmountNotNumber},
      {"abc", "abc", "abc", expected::kAmountNotNumber},
      {"1만", "500", "1.1", expected::kAmountNotNumber},
      {"10000", "", "1.1", expected::kRatioNotNumber},
      {"3000000", "x", "0", expected::kRatioNotNumber},
      {"10000", "500", "", expected::kRatio2NotNumber},
      {"3000000", "500", "abc", expected::kRatio2NotNumber},
      {"2000000.01", "500", "1.1", expected::kCashRange},
      {"-1", "500", "1.1", expected::kCashRange},
      {"10000", "0.5", "1.1", expected::kCashRange},
      {"10000", "2000001", "1.1", expected::kCashRange},
      {"10000", "0", "1.1", expected::kCashRange},
      {"10000", "500", "0.5", expected::kCashRange},
      {"10000", "500", "2000001", expected::kCashRange},
      {"10000", "500", "0", expected::kCashRange},
  };
  for (const auto direction : {kToGameMoney, kToCash}) {
    for (const RefusalCase& c : cases) {
      SCOPED_TRACE(std::string(c.amount) + " / " + c.ratio + " / " + c.ratio2 +
                   (direction == kToCash ? " to cash" : " to game money"));
      const CalcOutcome outcome =
          ComputeCashConversion(c.amount, c.ratio, c.ratio2, direction, kKorean);
      EXPECT_TRUE(IsRefusal(outcome, c.message));
    }
  }
}

struct ResultCase {
  const char* amount;
  const char* ratio;
  const char* ratio2;
  ConversionDirection direction;
  const char* line;
};

TEST(ComputeCashConversion, WritesTheValueWithItsUnit) {
  // For example, 10000 x 500 / 1.1 = 4,545,454.545..., shown as 4,545,454.55, while 10000 / 500 x
  // 1.1 = 22.00. Results below one have no leading zero, so 2 / 3 shows as ".67" and zero as
  // ".00".
  const ResultCase cases[] = {
      {"10000", "500", "1.1", kToGameMoney, "4,545,454.55전"},
      {"10000", "500", "1.1", kToCash, "22.00원"},
      {"2000000", "2000000", "1", kToGameMoney, "4,000,000,000,000.00전"},
      {"2000000", "1", "2000000", kToCash, "4,000,000,000,000.00원"},
      {"0", "500", "1.1", kToGameMoney, ".00전"},
      {"0", "500", "1.1", kToCash, ".00원"},
      {"1", "1", "2000000", kToGameMoney, ".00전"},
      {"1", "2000000", "1", kToCash, ".00원"},
      {"1", "1", "1", kToGameMoney, "1.00전"},
      {"2,000,000", "1", "1", kToCash, "2,000,000.00원"},
      {"1", "1", "3", kToGameMoney, ".33전"},
      {"2", "1", "3", kToGameMoney, ".67전"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " / " + c.ratio + " / " + c.ratio2 +
                 (c.direction == kToCash ? " to cash" : " to game money"));
    const CalcOutcome outcome =
        ComputeCashConversion(c.amount, c.ratio, c.ratio2, c.direction, kKorean);
    EXPECT_TRUE(HasLines(outcome, {c.line}));
  }
}

TEST(ComputeCashConversion, TheTwoDirectionsUndoEachOther) {
  const CalcOutcome there =
      ComputeCashConversion("1000", "500", "1.1", kToGameMoney, kKorean);
  EXPECT_TRUE(HasLines(there, {"454,545.45전"}));
  // The amount carries ten decimals instead of the two shown above: 454545.4545454545 / 500 x 1.1
  // gives 1,000.00.
  const CalcOutcome back = ComputeCashConversion("454545.4545454545", "500",
                                                 "1.1", kToCash, kKorean);
  EXPECT_TRUE(HasLines(back, {"1,000.00원"}));
}

TEST(ComputeCashConversion, ReadsTheLocaleSeparators) {
  // With these separators "10.000" is ten thousand and "1,1" is 1.1; the output must use the same
  // pair.
  const NumberSeparators german{",", "."};
  const CalcOutcome outcome =
      ComputeCashConversion("10.000", "500", "1,1", kToGameMoney, german);
  EXPECT_TRUE(HasLines(outcome, {"4.545.454,55전"}));
}

}  // namespace
}  // namespace kodelcalc

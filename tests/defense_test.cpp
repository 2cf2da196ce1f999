/*
 * Checks the damage reduction rate and the actual damage computed from a defense value and an
 * incoming damage. The expected numbers fit a remaining share of ((200 + defense) / 200) squared,
 * the rate being 100% less that share. Lower defense therefore means less damage, and positive
 * defense gives a negative rate.
 */
#include "calc/defense.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/expected_messages.h"
#include "tests/test_printers.h"

namespace kodelcalc {
namespace {

const NumberSeparators kKorean{".", ","};

struct RefusalCase {
  const char* defense;
  const char* damage;
  Message message;
};

TEST(ComputeDefenseDamage, RefusesInTheOrderOfItsChecks) {
  // Both number tests precede both range tests, so "300" with "abc" reports the damage, and "300"
  // with "0" the defense. "1,000" is refused by range, not as text, since the comma is read as
  // grouping.
  const RefusalCase cases[] = {
      {"abc", "1000", expected::kDefenseNotNumber},
      {"", "", expected::kDefenseNotNumber},
      {"-95", "2억", expected::kDamageNotNumber},
      {"-95", "", expected::kDamageNotNumber},
      {"300", "abc", expected::kDamageNotNumber},
      {"200.5", "1000", expected::kDefenseRange},
      {"-201", "1000", expected::kDefenseRange},
      {"1,000", "1000", expected::kDefenseRange},
      {"300", "0", expected::kDefenseRange},
      {"0", "0.5", expected::kDamageRange},
      {"0", "200000001", expected::kDamageRange},
      {"0", "-5", expected::kDamageRange},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(std::string(c.defense) + " / " + c.damage);
    const CalcOutcome outcome = ComputeDefenseDamage(c.defense, c.damage, kKorean);
    EXPECT_TRUE(IsRefusal(outcome, c.message));
  }
}

struct ResultCase {
  const char* defense;
  const char* damage;
  const char* rate;
  const char* actual;
};

TEST(ComputeDefenseDamage, WritesRateAndActualDamage) {
  // For -95 the share is (105 / 200) squared = 0.275625, so the rate is 72.4375% and 1,000,000
  // becomes 275,625. Damage is rounded to a whole number: 10 at -100 gives 2.5, shown as 3. A
  // result that rounds to zero prints as nothing after the label.
  const ResultCase cases[] = {
      {"-95", "1000000", "72.4375", "275,625"},
      {"0", "1000", "0", "1,000"},
      {"200", "1000000", "-300", "4,000,000"},
      {"-200", "1000000", "100", ""},
      {"-100", "10", "75", "3"},
      {"-95", "1", "72.4375", ""},
      {"-95.5", "1000000", "72.699375", "273,006"},
      {"-93", "1000000", "71.3775", "286,225"},
      {"50", "12345", "-56.25", "19,289"},
      {"200", "200000000", "-300", "800,000,000"},
      {"-95", "1,000,000", "72.4375", "275,625"},
      {" -95 ", "1e6", "72.4375", "275,625"},
      {"-200", "1", "100", ""},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(std::string(c.defense) + " / " + c.damage);
    const CalcOutcome outcome = ComputeDefenseDamage(c.defense, c.damage, kKorean);
    EXPECT_TRUE(HasLines(outcome, {std::string("데미지 감소율 : ") + c.rate + "%",
                                   std::string("실제 데미지 : ") + c.actual}));
  }
}

TEST(ComputeDefenseDamage, ReadsTheLocaleSeparators) {
  const NumberSeparators german{",", "."};
  const CalcOutcome outcome = ComputeDefenseDamage("-95,5", "1.000.000", german);
  // The assert ends the test if it fails, so lines() is indexed only once HasLines has passed.
  ASSERT_TRUE(HasLines(outcome));
  EXPECT_EQ(outcome.lines()[0], "데미지 감소율 : 72,699375%");
  EXPECT_EQ(outcome.lines()[1], "실제 데미지 : 273.006");
}

}  // namespace
}  // namespace kodelcalc

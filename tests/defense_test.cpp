#include "calc/defense.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kodelcalc {
namespace {

const NumberSeparators kKorean{".", ","};

constexpr const char* kDefenseNotNumber = "방어력은 숫자로만 입력되어야 합니다.";
constexpr const char* kDamageNotNumber = "데미지는 숫자로만 입력되어야 합니다.";
constexpr const char* kDefenseRange =
    "방어력의 범위를 넘어섰습니다. 범위는 -200~200까지입니다.";
constexpr const char* kDamageRange =
    "데미지의 범위를 넘어섰습니다. 범위는 1~2억까지입니다.";

struct RefusalCase {
  const char* defense;
  const char* damage;
  const char* message;
  MessageKind kind;
};

TEST(ComputeDefenseDamage, RefusesInTheOrderOfItsChecks) {
  const RefusalCase cases[] = {
      {"abc", "1000", kDefenseNotNumber, MessageKind::Information},
      {"", "", kDefenseNotNumber, MessageKind::Information},
      {"-95", "2억", kDamageNotNumber, MessageKind::Information},
      {"-95", "", kDamageNotNumber, MessageKind::Information},
      {"300", "abc", kDamageNotNumber, MessageKind::Information},
      {"200.5", "1000", kDefenseRange, MessageKind::Error},
      {"-201", "1000", kDefenseRange, MessageKind::Error},
      {"1,000", "1000", kDefenseRange, MessageKind::Error},
      {"300", "0", kDefenseRange, MessageKind::Error},
      {"0", "0.5", kDamageRange, MessageKind::Error},
      {"0", "200000001", kDamageRange, MessageKind::Error},
      {"0", "-5", kDamageRange, MessageKind::Error},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(std::string(c.defense) + " / " + c.damage);
    const CalcOutcome outcome = ComputeDefenseDamage(c.defense, c.damage, kKorean);
    ASSERT_TRUE(outcome.IsMessage());
    EXPECT_EQ(outcome.message(), (Message{c.message, c.kind}));
  }
}

struct ResultCase {
  const char* defense;
  const char* damage;
  const char* rate;
  const char* actual;
};

TEST(ComputeDefenseDamage, WritesRateAndActualDamage) {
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
    ASSERT_FALSE(outcome.IsMessage());
    EXPECT_EQ(outcome.lines(),
              (std::vector<std::string>{
                  std::string("데미지 감소율 : ") + c.rate + "%",
                  std::string("실제 데미지 : ") + c.actual}));
  }
}

TEST(ComputeDefenseDamage, ReadsTheLocaleSeparators) {
  const NumberSeparators german{",", "."};
  const CalcOutcome outcome = ComputeDefenseDamage("-95,5", "1.000.000", german);
  ASSERT_FALSE(outcome.IsMessage());
  EXPECT_EQ(outcome.lines()[0], "데미지 감소율 : 72,699375%");
  EXPECT_EQ(outcome.lines()[1], "실제 데미지 : 273.006");
}

}  // namespace
}  // namespace kodelcalc

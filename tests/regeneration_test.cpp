/*
 * Feeds ComputeRegeneration texts as a user would type them and checks the outcome against tables.
 * One table holds inputs that must be refused, each with its message, and a second holds accepted
 * inputs with the two lines they give. A last case swaps the number separators. Rows share no
 * state, so one can be added without touching the others.
 */
#include "calc/regeneration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/expected_messages.h"
#include "tests/test_printers.h"

namespace kodelcalc {
namespace {

// The decimal mark comes first, the grouping mark second.
const NumberSeparators kKorean{".", ","};

struct RefusalCase {
  const char* hp;
  const char* regen;
  Message message;
};

// Rows with two faults fix the order: HP not a number, regen not a number, HP out of range, regen
// out of range, no recovery. So "0" / "abc" blames the regen text, though 0 HP is out of range
// too.
TEST(ComputeRegeneration, RefusesInTheOrderOfItsChecks) {
  const RefusalCase cases[] = {
      {"abc", "1400", expected::kPureHpNotNumber},
      {"abc", "abc", expected::kPureHpNotNumber},
      {"", "", expected::kPureHpNotNumber},
      {"   ", "1400", expected::kPureHpNotNumber},
      {"0", "abc", expected::kRegenNotNumber},
      {"1000000", "", expected::kRegenNotNumber},
      {"1000000", "14%", expected::kRegenNotNumber},
      {"5000000.5", "1400", expected::kRegenHpRange},
      {"0.5", "1400", expected::kRegenHpRange},
      {"-1", "1400", expected::kRegenHpRange},
      {"0", "0", expected::kRegenHpRange},
      {"1000000", "5000.5", expected::kRegenRange},
      {"1000000", "0", expected::kRegenRange},
      {"1000000", "0.99", expected::kRegenRange},
      // Less than one HP a tick: no time to full HP exists.
      {"198", "1", expected::kNoRecovery},
      {"3", "5000", expected::kNoRecovery},
      {"1", "1400", expected::kNoRecovery},
      {"1", "5000", expected::kNoRecovery},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(std::string(c.hp) + " / " + c.regen);
    const CalcOutcome outcome = ComputeRegeneration(c.hp, c.regen, kKorean);
    EXPECT_TRUE(IsRefusal(outcome, c.message));
  }
}

struct ResultCase {
  const char* hp;
  const char* regen;
  const char* perTick;  // the text after the first label
  const char* seconds;  // the text after the second label
};

TEST(ComputeRegeneration, WritesRecoveryPerTickAndTimeToFull) {
  const ResultCase cases[] = {
      {"1000000", "1400", "75000(7.00%)", "58초"},
      // The rate lies one step below 0.007: 6999.999999999999 cuts to 6999.
      {"1000000", "40", "6999(.00%)", "639초"},
      {"1000000", "36", "6800(.00%)", "661초"},
      {"5000000", "5000", "1275000(25.00%)", "13초"},
      {"5000000", "1", "25250(.00%)", "891초"},
      {"199", "1", "1(.00%)", "895초"},
      {"396", "1", "1(.00%)", "1782초"},
      {"397", "1", "2(.00%)", "891초"},
      {"100000", "99", "995(.00%)", "450초"},
      {"100000", "100", "1000(1.00%)", "450초"},
      {"5000000", "4899", "1249750(24.00%)", "18초"},
      {"5000000", "4900", "1250000(25.00%)", "18초"},
      {"4", "5000", "1(25.00%)", "18초"},
      {"1,000,000", " 1400 ", "75000(7.00%)", "58초"},
      {"1e6", "1.4e3", "75000(7.00%)", "58초"},
      {"1000000.5", "1400.5", "75025(7.00%)", "58초"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(std::string(c.hp) + " / " + c.regen);
    const CalcOutcome outcome = ComputeRegeneration(c.hp, c.regen, kKorean);
    EXPECT_TRUE(HasLines(outcome, {std::string("4.5초당 체력회복량 : ") + c.perTick,
                                   std::string("풀체까지 걸리는 시간 : ") + c.seconds}));
  }
}

TEST(ComputeRegeneration, ReadsTheLocaleSeparators) {
  const NumberSeparators german{",", "."};
  const CalcOutcome outcome = ComputeRegeneration("1.000.000", "1400", german);
  // Stops on a refusal, since lines() is indexed next.
  ASSERT_TRUE(HasLines(outcome));
  EXPECT_EQ(outcome.lines()[0], "4.5초당 체력회복량 : 75000(7,00%)");
}

}  // namespace
}  // namespace kodelcalc

#include "calc/regeneration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kodelcalc {
namespace {

const NumberSeparators kKorean{".", ","};

constexpr const char* kHpNotNumber = "순수 체력은 숫자로만 입력되어야 합니다.";
constexpr const char* kRegenNotNumber = "재생력의 총합은 숫자로만 입력되어야 합니다.";
constexpr const char* kHpRange = "계산 가능한 체력의 범위를 넘어섰습니다.";
constexpr const char* kRegenRange =
    "계산 가능한 재생력의 수치를 넘어섰습니다. 범위는 1~5000까지 입니다.";
constexpr const char* kNoRecovery =
    "4.5초당 체력회복량이 0이므로 풀체까지 걸리는 시간을 계산할 수 없습니다.";

struct RefusalCase {
  const char* hp;
  const char* regen;
  const char* message;
  MessageKind kind;
};

TEST(ComputeRegeneration, RefusesInTheOrderOfItsChecks) {
  const RefusalCase cases[] = {
      {"abc", "1400", kHpNotNumber, MessageKind::Information},
      {"abc", "abc", kHpNotNumber, MessageKind::Information},
      {"", "", kHpNotNumber, MessageKind::Information},
      {"   ", "1400", kHpNotNumber, MessageKind::Information},
      {"0", "abc", kRegenNotNumber, MessageKind::Information},
      {"1000000", "", kRegenNotNumber, MessageKind::Information},
      {"1000000", "14%", kRegenNotNumber, MessageKind::Information},
      {"5000000.5", "1400", kHpRange, MessageKind::Error},
      {"0.5", "1400", kHpRange, MessageKind::Error},
      {"-1", "1400", kHpRange, MessageKind::Error},
      {"0", "0", kHpRange, MessageKind::Error},
      {"1000000", "5000.5", kRegenRange, MessageKind::Error},
      {"1000000", "0", kRegenRange, MessageKind::Error},
      {"1000000", "0.99", kRegenRange, MessageKind::Error},
      // Less than one HP a tick: no time to full HP exists.
      {"198", "1", kNoRecovery, MessageKind::Error},
      {"3", "5000", kNoRecovery, MessageKind::Error},
      {"1", "1400", kNoRecovery, MessageKind::Error},
      {"1", "5000", kNoRecovery, MessageKind::Error},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(std::string(c.hp) + " / " + c.regen);
    const CalcOutcome outcome = ComputeRegeneration(c.hp, c.regen, kKorean);
    ASSERT_TRUE(outcome.IsMessage());
    EXPECT_EQ(outcome.message(), (Message{c.message, c.kind}));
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
    ASSERT_FALSE(outcome.IsMessage()) << outcome.message().text;
    EXPECT_EQ(outcome.lines(),
              (std::vector<std::string>{
                  std::string("4.5초당 체력회복량 : ") + c.perTick,
                  std::string("풀체까지 걸리는 시간 : ") + c.seconds}));
  }
}

TEST(ComputeRegeneration, ReadsTheLocaleSeparators) {
  const NumberSeparators german{",", "."};
  const CalcOutcome outcome = ComputeRegeneration("1.000.000", "1400", german);
  ASSERT_FALSE(outcome.IsMessage());
  EXPECT_EQ(outcome.lines()[0], "4.5초당 체력회복량 : 75000(7,00%)");
}

}  // namespace
}  // namespace kodelcalc

/*
 * Checks how pure HP, pure MP and a chronicle value turn into converted experience, and how that
 * total splits into full experiences and a rest. The expected totals follow (0.5 x HP + 0.85 x MP)
 * x chronicle, and the split divides them by kFullExperienceDivisor. Refusals are tested first,
 * then both output lines, with rows placed right around the divisor.
 */
#include "calc/chronicle_experience.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/expected_messages.h"
#include "tests/test_printers.h"

namespace kodelcalc {
namespace {

const NumberSeparators kKorean{".", ","};

// The exact comparison works because a double holds this 33-bit integer without loss. A float
// could not, and the split would shift.
TEST(FullExperienceDivisor, IsTwoToThe32PlusOne) {
  EXPECT_EQ(kFullExperienceDivisor, 4294967297.0);
}

struct RefusalCase {
  const char* hp;
  const char* mp;
  const char* chronicle;
  Message message;
};

TEST(ComputeChronicleExperience, RefusesInTheOrderOfItsChecks) {
  // Ranges are checked in the order HP, MP, chronicle, so three zeros report HP, and MP "0.5" is
  // reported before chronicle "0". HP and MP accept 1 to 5,000,000 and the chronicle 1 to 50,000,
  // with fractions beyond a limit refused too.
  const RefusalCase cases[] = {
      {"", "1000000", "50000", expected::kPureHpNotNumber},
      {"abc", "abc", "abc", expected::kPureHpNotNumber},
      {"1000000", "", "50000", expected::kPureMpNotNumber},
      {"0", "abc", "0", expected::kPureMpNotNumber},
      // All three number tests come before any range test.
      {"0", "1000000", "abc", expected::kChronicleNotNumber},
      {"1000000", "1000000", "", expected::kChronicleNotNumber},
      {"1000000", "1000000", "5만", expected::kChronicleNotNumber},
      {"0", "0", "0", expected::kPureHpRange},
      {"5000000.5", "1000000", "50000", expected::kPureHpRange},
      {"1000000", "0.5", "0", expected::kPureMpRange},
      {"1000000", "5000001", "50000", expected::kPureMpRange},
      {"1000000", "1000000", "0", expected::kChronicleRange},
      {"1000000", "1000000", "0.5", expected::kChronicleRange},
      {"1000000", "1000000", "50000.5", expected::kChronicleRange},
      {"1000000", "1000000", "50001", expected::kChronicleRange},
      {"1000000", "1000000", "-50000", expected::kChronicleRange},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(std::string(c.hp) + " / " + c.mp + " / " + c.chronicle);
    const CalcOutcome outcome =
        ComputeChronicleExperience(c.hp, c.mp, c.chronicle, kKorean);
    EXPECT_TRUE(IsRefusal(outcome, c.message));
  }
}

// converted holds just the number that follows the label, while split is the whole second line.
struct ResultCase {
  const char* hp;
  const char* mp;
  const char* chronicle;
  const char* converted;
  const char* split;
};

TEST(ComputeChronicleExperience, WritesConvertedExperienceAndItsSplit) {
  // Tracing the row 1234567 / 4321234 / 12345: 617,283.5 + 3,673,048.9 = 4,290,332.4, times 12,345
  // is 52,964,153,478. Taking away 12 x 4,294,967,297 leaves 1,424,545,914.
  const ResultCase cases[] = {
      // The floating-point rest, one below the integer remainder
      // 67,500,000,000 - 15 x 4,294,967,297 = 3,075,490,545.
      {"1000000", "1000000", "50000", "67,500,000,000.000",
       "15번의 풀경 및 3,075,490,544의 잔여 경험치"},
      {"1", "1", "1", "1.350", "0번의 풀경 및 1의 잔여 경험치"},
      {"1000000", "1000000", "1", "1,350,000.000",
       "0번의 풀경 및 1,350,000의 잔여 경험치"},
      {"5000000", "5000000", "50000", "337,500,000,000.000",
       "78번의 풀경 및 2,492,550,834의 잔여 경험치"},
      // 2^32 is one below the divisor; 2^32 + 1024 is just above it.
      {"2097143.5", "5", "4096", "4,294,967,296.000",
       "0번의 풀경 및 4,294,967,296의 잔여 경험치"},
      {"2097144", "5", "4096", "4,294,968,320.000",
       "1번의 풀경 및 1,023의 잔여 경험치"},
      // A rest of zero prints as nothing.
      {"171796.9919", "1", "50000", "4,294,967,297.500",
       "1번의 풀경 및 의 잔여 경험치"},
      {"1234567", "4321234", "12345", "52,964,153,478.000",
       "12번의 풀경 및 1,424,545,914의 잔여 경험치"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(std::string(c.hp) + " / " + c.mp + " / " + c.chronicle);
    const CalcOutcome outcome =
        ComputeChronicleExperience(c.hp, c.mp, c.chronicle, kKorean);
    // Both lines are compared, so a change to the label's spacing, which has a blank before the
    // colon and none after it, fails each row.
    EXPECT_TRUE(HasLines(outcome, {std::string("환산된 경험치 :") + c.converted, c.split}));
  }
}

}  // namespace
}  // namespace kodelcalc

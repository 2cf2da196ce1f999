/*
 * Checks the calculation of the heaven experience from two typed numbers, HP and MP, without any
 * window. Each table row goes through ComputeHeavenExperience, whose outcome is either one refusal
 * message or five lines of text. The refusal table fixes the order of the checks, the result table
 * the sums, rounding and number format, and the last test the separators of another locale.
 */
#include "calc/heaven_experience.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/expected_messages.h"
#include "tests/test_printers.h"

namespace kodelcalc {
namespace {

const NumberSeparators kKorean{".", ","};

struct RefusalCase {
  const char* hp;
  const char* mp;
  Message message;
};

TEST(ComputeHeavenExperience, RefusesInTheOrderOfItsChecks) {
  // Both texts must be numbers before either range is checked: "0" with "abc" is refused for the
  // MP text, not for the HP range. After that HP's range comes before MP's, as "1e7" with "0"
  // shows. The range is 1 to 5,000,000 with both ends allowed, and it is applied to the unrounded
  // value, so 0.9999999 does not pass as 1.
  const RefusalCase cases[] = {
      {"", "1000000", expected::kPureHpNotNumber},
      {"", "", expected::kPureHpNotNumber},
      {"abc", "abc", expected::kPureHpNotNumber},
      {"2억", "1000000", expected::kPureHpNotNumber},
      {"1000000", "", expected::kPureMpNotNumber},
      {"1000000", "   ", expected::kPureMpNotNumber},
      {"0", "abc", expected::kPureMpNotNumber},
      {"0", "1000000", expected::kPureHpRange},
      {"0.5", "1000000", expected::kPureHpRange},
      {"-1", "1000000", expected::kPureHpRange},
      {"0.9999999", "1000000", expected::kPureHpRange},
      {"5000000.5", "1000000", expected::kPureHpRange},
      {"5,000,001", "1000000", expected::kPureHpRange},
      {"1e7", "0", expected::kPureHpRange},
      {"1000000", "0", expected::kPureMpRange},
      {"1000000", "0.5", expected::kPureMpRange},
      {"1000000", "-1000000", expected::kPureMpRange},
      {"1000000", "5000000.5", expected::kPureMpRange},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(std::string(c.hp) + " / " + c.mp);
    const CalcOutcome outcome = ComputeHeavenExperience(c.hp, c.mp, kKorean);
    EXPECT_TRUE(IsRefusal(outcome, c.message));
  }
}

struct ResultCase {
  const char* hp;
  const char* mp;
  const char* cave1;
  const char* cave2;
  const char* cave3;
  const char* clear;
  const char* totals;  // plain and weighted, as the fifth line shows them
};

TEST(ComputeHeavenExperience, WritesCavesClearAndTotals) {
  // The first cave is 128 times HP plus 217.6 times MP, the second and third are two and three
  // times that, and the clear is 500 times HP plus 850 times MP. Each line is rounded on its own:
  // 1 and 1 give 345.6, 691.2 and 1036.8, hence 346, 691 and 1,037. The plain total for a million
  // each is 3,423,600,000, or 34.236억; the weighted one counts the caves three times and the clear
  // once, 7,570,800,000.
  const ResultCase cases[] = {
      {"1000000", "1000000", "345,600,000", "691,200,000", "1,036,800,000",
       "1,350,000,000", "34.236억 (75.708억)"},
      {"5000000", "5000000", "1,728,000,000", "3,456,000,000", "5,184,000,000",
       "6,750,000,000", "171.180억 (378.540억)"},
      // Both totals lie below 0.0005 억 and print without a leading zero.
      {"1", "1", "346", "691", "1,037", "1,350", ".000억 (.000억)"},
      {"1", "5000000", "1,088,000,128", "2,176,000,256", "3,264,000,384",
       "4,250,000,500", "107.780억 (238.340억)"},
      {"5000000", "1", "640,000,218", "1,280,000,435", "1,920,000,653",
       "2,500,000,850", "63.400억 (140.200억)"},
      {"1234567", "4321234", "1,098,325,094", "2,196,650,189", "3,294,975,283",
       "4,290,332,400", "108.803억 (240.602억)"},
      {"1,000,000", " 1e6 ", "345,600,000", "691,200,000", "1,036,800,000",
       "1,350,000,000", "34.236억 (75.708억)"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(std::string(c.hp) + " / " + c.mp);
    const CalcOutcome outcome = ComputeHeavenExperience(c.hp, c.mp, kKorean);
    EXPECT_TRUE(HasLines(outcome, {std::string("1굴 경험치 : ") + c.cave1,
                                   std::string("2굴 경험치 : ") + c.cave2,
                                   std::string("3굴 경험치 : ") + c.cave3,
                                   std::string("클리어 경험치 : ") + c.clear,
                                   std::string("총 경험치(휴경 적용시) : ") + c.totals}));
  }
}

TEST(ComputeHeavenExperience, ReadsTheLocaleSeparators) {
  const NumberSeparators german{",", "."};
  // The dots are grouping here, so "1.000.000" is a million and the sums equal those of the first
  // result row. Only the separators in the output change places.
  const CalcOutcome outcome = ComputeHeavenExperience("1.000.000", "1000000", german);
  // A refusal would have no lines to index, so the test must stop here in that case.
  ASSERT_TRUE(HasLines(outcome));
  EXPECT_EQ(outcome.lines()[0], "1굴 경험치 : 345.600.000");
  EXPECT_EQ(outcome.lines()[4], "총 경험치(휴경 적용시) : 34,236억 (75,708억)");
}

}  // namespace
}  // namespace kodelcalc

#include "calc/siege_experience.h"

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
  const char* interval;
  const char* span;
  Message message;
};

TEST(ComputeSiegeExperience, RefusesInTheOrderOfItsChecks) {
  const RefusalCase cases[] = {
      {"", "1000000", "2.5", "60", expected::kPureHpNotNumber},
      {"abc", "", "", "", expected::kPureHpNotNumber},
      {"1000000", "abc", "2.5", "60", expected::kPureMpNotNumber},
      {"0", "abc", "2.5", "60", expected::kPureMpNotNumber},
      {"0", "1000000", "2.5", "60", expected::kPureHpRange},
      {"5000000.5", "1000000", "2.5", "60", expected::kPureHpRange},
      {"1000000", "0.5", "2.5", "60", expected::kPureMpRange},
      {"1000000", "5000001", "2.5", "60", expected::kPureMpRange},
      // HP and MP are judged first, whatever the interval and span hold.
      {"0", "1000000", "abc", "", expected::kPureHpRange},
      {"1000000", "0", "0", "60", expected::kPureMpRange},
      {"1000000", "1000000", "", "60", expected::kIntervalNotNumber},
      {"1000000", "1000000", "2.5초", "60", expected::kIntervalNotNumber},
      {"1000000", "1000000", "abc", "abc", expected::kIntervalNotNumber},
      {"1000000", "1000000", "2.5", "", expected::kSpanNotNumber},
      {"1000000", "1000000", "2.5", "1시간", expected::kSpanNotNumber},
      {"1000000", "1000000", "0", "abc", expected::kSpanNotNumber},
      {"1000000", "1000000", "0", "60", expected::kIntervalZero},
      {"1000000", "1000000", "-0", "60", expected::kIntervalZero},
      {"1000000", "1000000", "0.000", "0", expected::kIntervalZero},
      // span x 60 overflows.
      {"1000000", "1000000", "1", "1e307", expected::kSiegeBeyondRange},
      {"1000000", "1000000", "1", "-1e307", expected::kSiegeBeyondRange},
      // shots overflow once multiplied by the experience.
      {"1000000", "1000000", "1e-300", "60", expected::kSiegeBeyondRange},
      // Only the ram's total, twice the catapult's, overflows.
      {"1000000", "1000000", "60", "2.5e301", expected::kSiegeBeyondRange},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(std::string(c.hp) + " / " + c.mp + " / " + c.interval + " / " + c.span);
    const CalcOutcome outcome =
        ComputeSiegeExperience(c.hp, c.mp, c.interval, c.span, kKorean);
    EXPECT_TRUE(IsRefusal(outcome, c.message));
  }
}

struct ResultCase {
  const char* hp;
  const char* mp;
  const char* interval;
  const char* span;
  std::vector<std::string> lines;
};

TEST(ComputeSiegeExperience, WritesPerShotAndSpanTotals) {
  const ResultCase cases[] = {
      {"1000000", "1000000", "2.5", "60",
       {"2.5초당 1회 발사 기준 획득 경험치",
        "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
        "60분 동안 획득한 경험치(발석차) : 77.760억",
        "60분 동안 획득한 경험치(충차) : 155.520억"}},
      {"1000000", "1000000", "3", "10",
       {"3초당 1회 발사 기준 획득 경험치",
        "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
        "10분 동안 획득한 경험치(발석차) : 10.800억",
        "10분 동안 획득한 경험치(충차) : 21.600억"}},
      // The texts open their lines as typed, blanks and all.
      {"1000000", "1000000", "2.50", " 60 ",
       {"2.50초당 1회 발사 기준 획득 경험치",
        "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
        " 60 분 동안 획득한 경험치(발석차) : 77.760억",
        " 60 분 동안 획득한 경험치(충차) : 155.520억"}},
      {"1000000", "1000000", "2.5", "0",
       {"2.5초당 1회 발사 기준 획득 경험치",
        "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
        "0분 동안 획득한 경험치(발석차) : .000억",
        "0분 동안 획득한 경험치(충차) : .000억"}},
      {"1000000", "1000000", "2.5", "-60",
       {"2.5초당 1회 발사 기준 획득 경험치",
        "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
        "-60분 동안 획득한 경험치(발석차) : -77.760억",
        "-60분 동안 획득한 경험치(충차) : -155.520억"}},
      {"1000000", "1000000", "-2.5", "60",
       {"-2.5초당 1회 발사 기준 획득 경험치",
        "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
        "60분 동안 획득한 경험치(발석차) : -77.760억",
        "60분 동안 획득한 경험치(충차) : -155.520억"}},
      {"1", "1", "2.5", "60",
       {"2.5초당 1회 발사 기준 획득 경험치",
        "한발당 경험치(발석차/충차) : 5/11",
        "60분 동안 획득한 경험치(발석차) : .000억",
        "60분 동안 획득한 경험치(충차) : .000억"}},
      // 60 / 7 shots, not truncated to 8.
      {"1000000", "1000000", "7", "1",
       {"7초당 1회 발사 기준 획득 경험치",
        "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
        "1분 동안 획득한 경험치(발석차) : .463억",
        "1분 동안 획득한 경험치(충차) : .926억"}},
      {"5000000", "5000000", "1,000", "1e3",
       {"1,000초당 1회 발사 기준 획득 경험치",
        "한발당 경험치(발석차/충차) : 27,000,000/54,000,000",
        "1e3분 동안 획득한 경험치(발석차) : 16.200억",
        "1e3분 동안 획득한 경험치(충차) : 32.400억"}},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(std::string(c.hp) + " / " + c.mp + " / " + c.interval + " / " + c.span);
    const CalcOutcome outcome =
        ComputeSiegeExperience(c.hp, c.mp, c.interval, c.span, kKorean);
    EXPECT_TRUE(HasLines(outcome, c.lines));
  }
}

}  // namespace
}  // namespace kodelcalc

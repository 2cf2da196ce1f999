/*
 * Checks the production level table, the lookup of a level's rate by name, and the two lines
 * computed from a talent and a level. The level passed to ComputeEnhancementRates is the success
 * rate itself, such as 50, and comes out unchanged in the first line. The durability loss depends
 * on the talent alone, including whether its rounded value is odd or even.
 */
#include "calc/enhancement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/expected_messages.h"
#include "tests/test_printers.h"

namespace kodelcalc {
namespace {

const NumberSeparators kKorean{".", ","};

TEST(ProductionLevels, ListTheTenLevelsInOrder) {
  const std::vector<std::pair<std::string_view, int>> levels = {
      {"왕초보", 35}, {"초보", 40}, {"견습", 45},   {"도제", 50},   {"숙련", 55},
      {"전문", 60},   {"장인", 65}, {"명장인", 70}, {"대장인", 75}, {"절대장인", 80}};
  // This has to be an assert: the loop runs to levels.size(), so a shorter ProductionLevels would
  // be indexed past its end.
  ASSERT_EQ(ProductionLevels.size(), levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(ProductionLevels[i].name, levels[i].first);
    EXPECT_EQ(ProductionLevels[i].successRate, levels[i].second);
  }
}

// Some names end in another name, as "왕초보" does in "초보", so a partial match could return the wrong
// rate. Blanks around a name also make it unknown.
TEST(FindLevelRate, MatchesWholeNamesExactly) {
  EXPECT_EQ(FindLevelRate("왕초보"), 35);
  EXPECT_EQ(FindLevelRate("초보"), 40);
  EXPECT_EQ(FindLevelRate("도제"), 50);
  EXPECT_EQ(FindLevelRate("장인"), 65);
  EXPECT_EQ(FindLevelRate("명장인"), 70);
  EXPECT_EQ(FindLevelRate("절대장인"), 80);
  for (const char* name : {"", "선택", " 도제", "도제 ", "대장", "절대 장인"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FindLevelRate(name), std::nullopt);
  }
}

TEST(ComputeEnhancementRates, RefusesInTheOrderOfItsChecks) {
  // The talent is fully checked, for empty, number and range, before the level is looked at, so
  // "0" with level 0 reports the talent. Level 0 counts as no level. A talent of "0.5" is in
  // range, as the lower limit is above 0 rather than 1.
  const struct {
    const char* talent;
    std::int16_t level;
    Message message;
  } cases[] = {
      {"", 50, expected::kNoTalent},
      {"", 0, expected::kNoTalent},
      {" ", 50, expected::kTalentNotNumber},
      {"abc", 0, expected::kTalentNotNumber},
      {"10%", 50, expected::kTalentNotNumber},
      {"0", 50, expected::kTalentRange},
      {"0", 0, expected::kTalentRange},
      {"-5", 50, expected::kTalentRange},
      {"100.5", 50, expected::kTalentRange},
      {"1e3", 50, expected::kTalentRange},
      {"-0", 50, expected::kTalentRange},
      {"10", 0, expected::kNoLevel},
      {"0.5", 0, expected::kNoLevel},
  };
  for (const auto& c : cases) {
    // The quotes keep the empty talent and the single blank apart in a failure message.
    SCOPED_TRACE(::testing::Message() << '"' << c.talent << "\" / " << c.level);
    const CalcOutcome outcome = ComputeEnhancementRates(c.talent, c.level, kKorean);
    EXPECT_TRUE(IsRefusal(outcome, c.message));
  }
}

TEST(ComputeEnhancementRates, WritesSuccessRateAndDurabilityLoss) {
  // The loss is 100 - talent / 2 when the rounded talent is even, and 101 - talent / 2 when it is
  // odd. Only the parity uses the rounded value: 0.6 rounds to 1, giving 101 - 0.3 = 100.7. Halves
  // round to the even neighbour, so 2.5 counts as 2 and gives 98.75.
  const struct {
    const char* talent;
    std::int16_t level;
    const char* success;  // after "강화성공율 : "
    const char* loss;     // after "내구도감소율(실패시) : "
  } cases[] = {
      {"10", 50, "50", "95"},
      {"11", 50, "50", "95.5"},
      {"1", 35, "35", "100.5"},  // above 100: not clamped
      {"100", 80, "80", "50"},
      {"0.5", 80, "80", "99.75"},  // rounds to 0, even
      {"1.5", 80, "80", "99.25"},  // rounds to 2, even
      {"2.5", 80, "80", "98.75"},  // rounds to 2, even
      {"3.5", 80, "80", "98.25"},  // rounds to 4, even
      {"0.6", 80, "80", "100.7"},  // rounds to 1, odd
      {"99", 40, "40", "51.5"},
      {"99.5", 40, "40", "50.25"},  // rounds to 100, even
      {"1e2", 40, "40", "50"},
      {" 11 ", 40, "40", "95.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.talent << "\" / " << c.level);
    const CalcOutcome outcome = ComputeEnhancementRates(c.talent, c.level, kKorean);
    EXPECT_TRUE(HasLines(outcome, {std::string("강화성공율 : ") + c.success + "% + 강화성공율 수치",
                                   std::string("내구도감소율(실패시) : ") + c.loss +
                                       "% - 패널티감소 수치"}));
  }
}

TEST(ComputeEnhancementRates, ReadsTheLocaleSeparators) {
  const NumberSeparators german{",", "."};
  // "0,5" rounds to 0, which is even, so the loss is 100 - 0.25, written with a decimal comma.
  const CalcOutcome outcome = ComputeEnhancementRates("0,5", 65, german);
  ASSERT_TRUE(HasLines(outcome));
  EXPECT_EQ(outcome.lines()[1], "내구도감소율(실패시) : 99,75% - 패널티감소 수치");
}

}  // namespace
}  // namespace kodelcalc

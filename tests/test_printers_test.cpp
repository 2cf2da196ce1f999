#include "tests/test_printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kodelcalc {
namespace {

TEST(TestPrinters, ShowTextAsTextAndEscapeTheRest) {
  EXPECT_EQ(::testing::PrintToString(Message{"계산가능한 범위를 넘어섰습니다.", MessageKind::Error}),
            "Message{\"계산가능한 범위를 넘어섰습니다.\", Error}");
  EXPECT_EQ(::testing::PrintToString(
                CalcOutcome::Refuse("재능을 입력하여 주십시요.", MessageKind::Information)),
            "Message{\"재능을 입력하여 주십시요.\", Information}");
  EXPECT_EQ(::testing::PrintToString(CalcOutcome::Lines({"22.00원", ".00전"})),
            "Lines{\"22.00원\", \".00전\"}");
  // A quote, a backslash, a control byte, a cut and a stray UTF-8 byte.
  EXPECT_EQ(::testing::PrintToString(CalcOutcome::Lines({"\"a\\b\"\r\n", "\xEA\xB0", "\xFF가"})),
            "Lines{\"\\\"a\\\\b\\\"\\x0d\\x0a\", \"\\xea\\xb0\", \"\\xff가\"}");
}

TEST(IsRefusal, HoldsOnlyForTheSameTextAndKind) {
  const Message refusal{"발사시간은 0이 될 수 없습니다.", MessageKind::Error};
  EXPECT_TRUE(IsRefusal(CalcOutcome::Refuse(refusal.text, refusal.kind), refusal));
  EXPECT_FALSE(IsRefusal(CalcOutcome::Refuse(refusal.text, MessageKind::Information), refusal));
  EXPECT_FALSE(IsRefusal(CalcOutcome::Refuse(refusal.text + " ", refusal.kind), refusal));
  EXPECT_FALSE(IsRefusal(CalcOutcome::Lines({refusal.text}), refusal));
  EXPECT_STREQ(IsRefusal(CalcOutcome::Lines({"1초"}), refusal).message(),
               "\n  expected Message{\"발사시간은 0이 될 수 없습니다.\", Error}"
               "\n       got Lines{\"1초\"}");
}

TEST(HasLines, HoldsOnlyForTheSameLinesInOrder) {
  const CalcOutcome lines = CalcOutcome::Lines({"1굴", "2굴"});
  EXPECT_TRUE(HasLines(lines, {"1굴", "2굴"}));
  EXPECT_TRUE(HasLines(lines));
  EXPECT_FALSE(HasLines(lines, {"2굴", "1굴"}));
  EXPECT_FALSE(HasLines(lines, {"1굴"}));
  const CalcOutcome refusal = CalcOutcome::Refuse("1굴", MessageKind::Error);
  EXPECT_FALSE(HasLines(refusal, {"1굴"}));
  EXPECT_FALSE(HasLines(refusal));
  EXPECT_STREQ(HasLines(lines, {"1굴"}).message(),
               "\n  expected Lines{\"1굴\"}\n       got Lines{\"1굴\", \"2굴\"}");
}

}  // namespace
}  // namespace kodelcalc

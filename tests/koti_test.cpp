/*
 * Drives the regeneration window, which works out from hit points in Text1 and a regeneration
 * total in Text2 how much is recovered per 4.5 seconds and how long a full recovery takes. The
 * fixture opens it from the main window, and window_ holds it for the test. Pressing Command1
 * either appends two lines to List1 or shows one message, and the tests cover the figures, the
 * order of the checks and the state after reopening.
 */
#include "ui/koti.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/kocalc.h"
#include "widget_support.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// Opens the regeneration window from the main window.
class RegenerationWindowTest : public WindowFromMainTest {
 protected:
  // The first name is the control clicked on the main window, the second the object name of the
  // window it opens.
  RegenerationWindowTest() : WindowFromMainTest("kocalcti", "koti") {}
};

TEST_F(RegenerationWindowTest, HasItsLayout) {
  EXPECT_EQ(window_->windowTitle(), "재생력 계산");
  EXPECT_EQ(window_->objectName(), "koti");
  EXPECT_EQ(window_->size(), QSize(280, 206));
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
  ExpectControls(*window_, {
      {"Label1", {8, 19, 73, 17}, "순수 체력 :"},
      {"Text1", {88, 16, 81, 18}, "1000000"},
      {"Label2", {8, 43, 73, 17}, "재생력 총합 :"},
      {"Text2", {88, 39, 81, 18}, "1400"},
      {"List1", {24, 75, 225, 76}, nullptr},
      {"Command1", {32, 171, 81, 25}, "계산하기"},
      {"Command2", {152, 171, 81, 25}, "닫기"},
  });
  EXPECT_EQ(Find<QListWidget>(*window_, "List1")->count(), 0);
  EXPECT_EQ(Find<QLabel>(*window_, "Label1")->buddy(), Find<QLineEdit>(*window_, "Text1"));
  EXPECT_EQ(Find<QLabel>(*window_, "Label2")->buddy(), Find<QLineEdit>(*window_, "Text2"));
}

TEST_F(RegenerationWindowTest, FocusStartsInText2AndTabFollowsTheForm) {
  // The order differs from the layout: focus starts in the second field, and Command2 comes before
  // Command1.
  EXPECT_EQ(FocusSequence(*window_, 5),
            (QStringList{"Text2", "List1", "Command2", "Command1", "Text1", "Text2"}));
}

TEST_F(RegenerationWindowTest, EveryPressAppendsTwoLines) {
  Click(*window_, "Command1");
  TypeOver(*window_, "Text2", "40");
  Click(*window_, "Command1");
  TypeOver(*window_, "Text1", "5000000");
  TypeOver(*window_, "Text2", "5000");
  Click(*window_, "Command1");
  // The amounts fit hit points times (total / 200 + 0.5) percent: 1000000 at 1400 gives 7.5%, or
  // 75000. The percentage shown is the whole part of total / 200, so 40 gives 0.2 and shows as
  // .00. For the time, 1000000 / 75000 is cut to 13 rounds, and 13 * 4.5 = 58.5 is cut to 58.
  // Rounding anywhere would change these lines: the second amount is 6999, not 7000.
  EXPECT_EQ(ListLines(*window_),
            (QStringList{"4.5초당 체력회복량 : 75000(7.00%)", "풀체까지 걸리는 시간 : 58초",
                         "4.5초당 체력회복량 : 6999(.00%)", "풀체까지 걸리는 시간 : 639초",
                         "4.5초당 체력회복량 : 1275000(25.00%)",
                         "풀체까지 걸리는 시간 : 13초"}));
}

TEST_F(RegenerationWindowTest, RefusedPressShowsOneMessageAndChangesNothing) {
  // One accepted press first, so that the list has two lines that a refusal could wrongly change.
  Click(*window_, "Command1");
  // Both texts are checked for being numbers before any range is: "0" with "abc" reports the
  // second field. Format errors use the information icon, the others the critical one. In the last
  // case 198 * 0.505% is 0.9999, which is cut to 0 and would leave the time without a divisor.
  const struct {
    const char* hp;
    const char* regen;
    const char* message;
    QMessageBox::Icon icon;
  } cases[] = {
      {"abc", "abc", "순수 체력은 숫자로만 입력되어야 합니다.", QMessageBox::Information},
      {"0", "abc", "재생력의 총합은 숫자로만 입력되어야 합니다.", QMessageBox::Information},
      {"0.5", "1400", "계산 가능한 체력의 범위를 넘어섰습니다.", QMessageBox::Critical},
      {"1000000", "5000.5",
       "계산 가능한 재생력의 수치를 넘어섰습니다. 범위는 1~5000까지 입니다.",
       QMessageBox::Critical},
      {"198", "1",
       "4.5초당 체력회복량이 0이므로 풀체까지 걸리는 시간을 계산할 수 없습니다.",
       QMessageBox::Critical},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hp) + " / " + c.regen);
    TypeOver(*window_, "Text1", QString::fromUtf8(c.hp));
    TypeOver(*window_, "Text2", QString::fromUtf8(c.regen));
    const ShownMessage shown = OnlyMessage([&] { Click(*window_, "Command1"); });
    EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_EQ(shown.buttons, QStringList{"확인"});
    EXPECT_EQ(ListLines(*window_).size(), 2);
    EXPECT_EQ(Find<QLineEdit>(*window_, "Text1")->text(), QString::fromUtf8(c.hp));
  }
}

TEST_F(RegenerationWindowTest, ReopeningStartsFromTheDefaults) {
  TypeOver(*window_, "Text1", "199");
  Click(*window_, "Command1");
  Click(*main_, "kocalcti");  // already open: only brought forward
  Settle();
  EXPECT_EQ(CountOpen("koti"), 1);
  // The two lines are still there, so the second click on the main window did not replace the open
  // window.
  EXPECT_EQ(ListLines(*window_).size(), 2);

  Click(*window_, "Command2");
  Settle();
  // Closing destroys the window, which is why the reopened one starts with default texts and an
  // empty list.
  EXPECT_TRUE(window_.isNull());
  window_ = OpenFrom(*main_, "kocalcti", "koti");
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(Find<QLineEdit>(*window_, "Text1")->text(), "1000000");
  EXPECT_EQ(Find<QLineEdit>(*window_, "Text2")->text(), "1400");
  EXPECT_TRUE(ListLines(*window_).isEmpty());
}

}  // namespace
}  // namespace kodelcalc

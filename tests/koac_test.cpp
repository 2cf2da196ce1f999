/*
 * Drives the real Qt window of the defense calculator, opened from the main window by its button.
 * The fixture supplies main_ and window_; tests type and click in them and then read the widgets,
 * the list lines or the message shown. Closing takes effect only once pending events are handled,
 * so tests call Settle before they check that a window is gone.
 */
#include "ui/koac.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/kocalc.h"
#include "widget_support.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// Opens the defense window from the main window, as a user does.
class DefenseWindowTest : public WindowFromMainTest {
 protected:
  DefenseWindowTest() : WindowFromMainTest("kocalcac", "koac") {}

  ShownMessage PressCompute() {
    // For presses that must be refused: the click happens inside the callback, so that the message
    // it raises can be caught and returned.
    return OnlyMessage([&] { Click(*window_, "Command1"); });
  }
};

TEST_F(DefenseWindowTest, HasItsLayout) {
  EXPECT_EQ(window_->windowTitle(), "방어력 계산");
  EXPECT_EQ(window_->size(), QSize(293, 206));
  ExpectControls(*window_, {
      {"Label1", {16, 16, 73, 17}, "현재 방어력 :"},
      {"Text1", {96, 13, 81, 18}, "-95"},
      {"Command1", {40, 168, 81, 25}, "계산하기"},
      {"Command2", {160, 168, 81, 25}, "닫기"},
      {"List1", {32, 72, 225, 76}, nullptr},
      {"Label2", {16, 40, 73, 17}, "받은 데미지 :"},
      {"Text2", {96, 37, 81, 18}, "1000000"},
  });
  EXPECT_EQ(Find<QListWidget>(*window_, "List1")->count(), 0);
}

TEST_F(DefenseWindowTest, LabelsNameTheirBoxesForScreenReaders) {
  // A buddy is Qt's link from a label to its input, and the accessible name checked below is taken
  // from it.
  EXPECT_EQ(Find<QLabel>(*window_, "Label1")->buddy(), Find<QLineEdit>(*window_, "Text1"));
  EXPECT_EQ(Find<QLabel>(*window_, "Label2")->buddy(), Find<QLineEdit>(*window_, "Text2"));
  QAccessibleInterface* box =
      QAccessible::queryAccessibleInterface(Find<QLineEdit>(*window_, "Text2"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Name), "받은 데미지 :");
}

TEST_F(DefenseWindowTest, FocusStartsInText1AndTabFollowsTheForm) {
  // Five Tabs from Text1 lead through the four other stops and back, which gives six names. The
  // labels are passed over.
  EXPECT_EQ(FocusSequence(*window_, 5),
            (QStringList{"Text1", "Command1", "Command2", "List1", "Text2", "Text1"}));
}

TEST_F(DefenseWindowTest, EveryPressAppendsTwoLines) {
  Click(*window_, "Command1");
  Click(*window_, "Command1");
  // With -95 the reduction is 72.4375%, so 27.5625% of 1,000,000 is left, which is 275,625. The
  // second press adds the same two lines again instead of replacing the first.
  EXPECT_EQ(ListLines(*window_),
            (QStringList{"데미지 감소율 : 72.4375%", "실제 데미지 : 275,625",
                         "데미지 감소율 : 72.4375%", "실제 데미지 : 275,625"}));
  TypeOver(*window_, "Text1", "-200");
  Click(*window_, "Command1");
  // The first four lines are skipped. At -200 the reduction is complete, and the remaining damage
  // of zero is written as nothing after the colon.
  EXPECT_EQ(ListLines(*window_).mid(4),
            (QStringList{"데미지 감소율 : 100%", "실제 데미지 : "}));
}

TEST_F(DefenseWindowTest, RefusedPressShowsOneMessageAndChangesNothing) {
  // This accepted press leaves two lines in the list, the count that must be unchanged after both
  // refusals.
  Click(*window_, "Command1");
  TypeOver(*window_, "Text2", "2억");
  ShownMessage shown = PressCompute();
  EXPECT_EQ(shown.text, "데미지는 숫자로만 입력되어야 합니다.");
  EXPECT_EQ(shown.icon, QMessageBox::Information);
  EXPECT_EQ(shown.buttons, QStringList{"확인"});

  // The damage is made valid again first, so that the second refusal can only come from the
  // defense, which lies half a point above its upper limit.
  TypeOver(*window_, "Text2", "1000");
  TypeOver(*window_, "Text1", "200.5");
  shown = PressCompute();
  EXPECT_EQ(shown.text, "방어력의 범위를 넘어섰습니다. 범위는 -200~200까지입니다.");
  EXPECT_EQ(shown.icon, QMessageBox::Critical);

  EXPECT_EQ(ListLines(*window_).size(), 2);
  EXPECT_EQ(Find<QLineEdit>(*window_, "Text1")->text(), "200.5");
  EXPECT_EQ(Find<QLineEdit>(*window_, "Text2")->text(), "1000");
}

TEST_F(DefenseWindowTest, SecondClickOnItsButtonKeepsTheOpenWindow) {
  TypeOver(*window_, "Text1", "50");
  Click(*window_, "Command1");
  Click(*main_, "kocalcac");
  Settle();
  EXPECT_EQ(CountOpen("koac"), 1);
  // The same pointer shows that the old window was kept, not closed and replaced by a new one with
  // the same name.
  EXPECT_EQ(OpenTopLevel("koac"), window_.data());
  EXPECT_EQ(Find<QLineEdit>(*window_, "Text1")->text(), "50");
  EXPECT_EQ(ListLines(*window_).size(), 2);
  EXPECT_TRUE(window_->isActiveWindow() || QApplication::activeWindow() == window_);
}

TEST_F(DefenseWindowTest, ClosingDiscardsItsStateAndReopeningStartsAfresh) {
  TypeOver(*window_, "Text1", "50");
  Click(*window_, "Command1");
  Click(*window_, "Command2");
  Settle();
  EXPECT_TRUE(window_.isNull());  // destroyed, not hidden
  EXPECT_EQ(CountOpen("koac"), 0);

  Click(*main_, "kocalcac");
  // window_ became null with the first window, so the new one is held in a pointer of its own.
  QWidget* reopened = OpenTopLevel("koac");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(Find<QLineEdit>(*reopened, "Text1")->text(), "-95");
  EXPECT_TRUE(ListLines(*reopened).isEmpty());

  reopened->close();  // the title bar's close box
  Settle();
  EXPECT_EQ(CountOpen("koac"), 0);
}

TEST_F(DefenseWindowTest, ProgramEndsOnlyWhenTheLastWindowCloses) {
  // The spy must exist before the main window closes, or a signal sent too early would go
  // unnoticed.
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
  main_->close();
  Settle();
  EXPECT_TRUE(main_.isNull());
  // Closing the main window must not end the program while the calculator is open; the signal
  // comes once, after the last window closes below.
  EXPECT_EQ(lastClosed.count(), 0);

  // The calculator still works on its own.
  Click(*window_, "Command1");
  EXPECT_EQ(ListLines(*window_).size(), 2);

  Click(*window_, "Command2");
  Settle();
  EXPECT_EQ(lastClosed.count(), 1);
}

}  // namespace
}  // namespace kodelcalc

/*
 * Drives the conversion window with mouse clicks, typed text and keys, and reads the results from
 * List1. The fixture opens the window from the main window, so each test starts with the default
 * values and an empty list. An accepted press of Command1 appends a line in the direction chosen
 * by the option buttons, while a refused one shows a message and leaves the list alone. Several
 * tests therefore compare the whole list to prove both what was added and what was not.
 */
#include "ui/koex.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/kocalc.h"
#include "widget_support.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// Opens the cash and game-money window from the main window.
class CashWindowTest : public WindowFromMainTest {
 protected:
  // The first name is the main window's button to click, the second the object name of the window
  // it opens.
  CashWindowTest() : WindowFromMainTest("kocalcex", "koex") {}

  // Index 0 gives op(0); any other value gives op(1).
  QRadioButton* Option(int i) {
    return Find<QRadioButton>(*window_, i == 0 ? "op(0)" : "op(1)");
  }
};

TEST_F(CashWindowTest, HasItsLayout) {
  EXPECT_EQ(window_->windowTitle(), "캐시↔코돈 환산");
  EXPECT_EQ(window_->objectName(), "koex");
  EXPECT_EQ(window_->size(), QSize(312, 206));
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
  // The option buttons' places are relative to Frame1.
  ExpectControls(*window_, {
      {"Frame1", {24, 16, 249, 41}, "환산 구분"},
      {"op(0)", {16, 17, 81, 12}, "캐시→코돈"},
      {"op(1)", {144, 17, 81, 12}, "코돈→캐시"},
      {"Label1", {24, 75, 73, 17}, "금액 :"},
      {"Text1", {64, 72, 81, 18}, "10000"},
      {"Label2", {24, 99, 73, 17}, "비율 :"},
      {"Text2", {64, 96, 81, 18}, "500"},
      {"Label3", {24, 123, 73, 17}, "비율2 :"},
      {"Text3", {64, 120, 81, 18}, "1.1"},
      {"List1", {168, 72, 121, 112}, nullptr},
      {"Command1", {16, 160, 65, 25}, "계산하기"},
      {"Command2", {88, 160, 65, 25}, "닫기"},
  });
  auto* frame = Find<QGroupBox>(*window_, "Frame1");
  EXPECT_EQ(Option(0)->parentWidget(), frame);
  EXPECT_EQ(Option(1)->parentWidget(), frame);
  EXPECT_TRUE(Option(0)->isChecked());
  EXPECT_FALSE(Option(1)->isChecked());
  for (const char* label : {"Label1", "Label2", "Label3"}) {
    SCOPED_TRACE(label);
    // Character 5 of the label's name is its digit, so "Label2" leads to "Text2". The buddy link
    // ties each caption to the field it describes.
    const QString box = QStringLiteral("Text") + QChar(label[5]);
    EXPECT_EQ(Find<QLabel>(*window_, label)->buddy(),
              window_->findChild<QLineEdit*>(box));
  }
  EXPECT_EQ(Find<QListWidget>(*window_, "List1")->count(), 0);
}

TEST_F(CashWindowTest, FocusStartsOnOp0AndTabFollowsTheForm) {
  // The tab order is op(0), Text1, Text2, Text3, Command1, List1, Command2,
  // op(1); of the two option buttons, Tab stops only at the selected one.
  EXPECT_EQ(FocusSequence(*window_, 8),
            (QStringList{"op(0)", "Text1", "Text2", "Text3", "Command1", "List1",
                         "Command2", "op(0)", "Text1"}));
  // The click moves both the selection and the focus, so the same eight Tabs now start and wrap
  // round at op(1).
  Click(Option(1));
  EXPECT_EQ(FocusSequence(*window_, 8),
            (QStringList{"op(1)", "Text1", "Text2", "Text3", "Command1", "List1",
                         "Command2", "op(1)", "Text1"}));
}

// With the defaults the first direction gives 10000 x 500 / 1.1 = 4,545,454.55 after rounding, the
// second 10000 / 500 x 1.1 = 22.00. An amount of 0 gives ".00" without a leading zero, and the
// unit still follows the direction.
TEST_F(CashWindowTest, SwitchingTheDirectionBetweenPresses) {
  Click(*window_, "Command1");
  Click(Option(1));
  EXPECT_TRUE(Option(1)->isChecked());
  EXPECT_FALSE(Option(0)->isChecked());
  Click(*window_, "Command1");
  Click(Option(1));  // a second click keeps it selected
  EXPECT_TRUE(Option(1)->isChecked());
  TypeOver(*window_, "Text1", "0");
  Click(*window_, "Command1");
  Click(Option(0));
  EXPECT_TRUE(Option(0)->isChecked());
  EXPECT_FALSE(Option(1)->isChecked());
  Click(*window_, "Command1");
  EXPECT_EQ(ListLines(*window_),
            (QStringList{"4,545,454.55전", "22.00원", ".00원", ".00전"}));
}

TEST_F(CashWindowTest, ArrowKeysMoveTheSelection) {
  Option(0)->setFocus();
  PressKey(Option(0), Qt::Key_Right);
  EXPECT_TRUE(Option(1)->isChecked());
  EXPECT_FALSE(Option(0)->isChecked());
  Click(*window_, "Command1");
  EXPECT_EQ(ListLines(*window_), QStringList{"22.00원"});
}

TEST_F(CashWindowTest, RefusedPressShowsOneMessageAndChangesNothing) {
  // This accepted line must still be the list's sole content after every refusal below.
  Click(*window_, "Command1");
  const struct {
    const char* amount;
    const char* ratio;
    const char* ratio2;
    const char* message;
    QMessageBox::Icon icon;
  } cases[] = {
      {"", "500", "1.1", "금액은 숫자로만 입력되어야 합니다.", QMessageBox::Information},
      {"abc", "abc", "1.1", "금액은 숫자로만 입력되어야 합니다.", QMessageBox::Information},
      {"10000", "5백", "1.1", "비율은 숫자로만 입력되어야 합니다.", QMessageBox::Information},
      {"3000000", "500", "abc", "비율2는 숫자로만 입력되어야 합니다.",
       QMessageBox::Information},
      {"2000000.01", "500", "1.1", "계산가능한 범위를 넘어섰습니다.", QMessageBox::Critical},
      {"10000", "0.5", "1.1", "계산가능한 범위를 넘어섰습니다.", QMessageBox::Critical},
      {"10000", "500", "2000001", "계산가능한 범위를 넘어섰습니다.", QMessageBox::Critical},
  };
  // The cases also fix the order of the checks. With amount and ratio both "abc" the amount is
  // reported, and an amount of 3000000 with ratio2 "abc" gives the message about ratio2, so number
  // checks come before the range check. The refused text stays in Text1 for the user to correct.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " / " + c.ratio + " / " + c.ratio2);
    TypeOver(*window_, "Text1", QString::fromUtf8(c.amount));
    TypeOver(*window_, "Text2", QString::fromUtf8(c.ratio));
    TypeOver(*window_, "Text3", QString::fromUtf8(c.ratio2));
    const ShownMessage shown = OnlyMessage([&] { Click(*window_, "Command1"); });
    EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_EQ(shown.buttons, QStringList{"확인"});
    EXPECT_EQ(ListLines(*window_), QStringList{"4,545,454.55전"});
    EXPECT_EQ(Find<QLineEdit>(*window_, "Text1")->text(), QString::fromUtf8(c.amount));
  }
}

TEST_F(CashWindowTest, ReopeningSelectsOp0Again) {
  Click(Option(1));
  TypeOver(*window_, "Text3", "2");
  Click(*window_, "Command1");
  Click(*window_, "Command2");
  // Deletion may wait for the event loop, so window_ is tested for null after settling.
  Settle();
  EXPECT_TRUE(window_.isNull());

  // The direction, the edited ratio2 and the result line must all be gone, which shows that
  // nothing carries over from the closed window.
  window_ = OpenFrom(*main_, "kocalcex", "koex");
  ASSERT_NE(window_, nullptr);
  EXPECT_TRUE(Option(0)->isChecked());
  EXPECT_FALSE(Option(1)->isChecked());
  EXPECT_EQ(Find<QLineEdit>(*window_, "Text3")->text(), "1.1");
  EXPECT_TRUE(ListLines(*window_).isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), Option(0));
}

}  // namespace
}  // namespace kodelcalc

/*
 * Drives the enhancement window with simulated mouse and key input and checks what it shows. The
 * fixture opens the window from the main window, and window_ points at it until a test closes it.
 * A test puts a talent in Text1, picks a level in Combo1 and presses Command1; the outcome is
 * either two new lines in List1 or one message box. PressAccepted and PressRefused stand for these
 * two outcomes and compare the list before and after the press, so several presses can follow one
 * another in one test.
 */
#include "ui/kosu.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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

// In list order. The success rates expected below start at 35 for the first entry and rise by 5
// per position: index 3 gives 35 + 15 = 50, index 9 gives 80. Moving an entry would break those
// figures.
const QStringList kLevels = {"왕초보", "초보", "견습",   "도제",   "숙련",
                             "전문",   "장인", "명장인", "대장인", "절대장인"};
const QString kNoLevel = QStringLiteral("생산레벨이 선택되지 않았습니다.");

// arg() replaces %1 only; the percent sign after it stays as text, so 50 gives "50%".
QString SuccessLine(int rate) {
  return QStringLiteral("강화성공율 : %1% + 강화성공율 수치").arg(rate);
}
// The loss is passed as text because the tests compare its exact spelling, such as 99.75 or 100.5.
QString LossLine(const char* loss) {
  return QStringLiteral("내구도감소율(실패시) : ") + QString::fromUtf8(loss) +
         QStringLiteral("% - 패널티감소 수치");
}

// Opens the enhancement window from the main window.
class EnhancementWindowTest : public WindowFromMainTest {
 protected:
  EnhancementWindowTest() : WindowFromMainTest("kocalcsu", "kosu") {}

  // Looks the box up on each call, so it also works after a test has put a newly opened window
  // into window_.
  QComboBox* Combo1() { return Find<QComboBox>(*window_, "Combo1"); }

  // Presses Command1 and expects one critical message and no new list line. The message is
  // returned so that the caller can check its text and buttons.
  ShownMessage PressRefused() {
    const qsizetype before = ListLines(*window_).size();
    const ShownMessage shown = OnlyMessage([&] { Click(*window_, "Command1"); });
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(ListLines(*window_).size(), before);
    return shown;
  }

  // The two lines of an accepted press; fails on a message.
  QStringList PressAccepted() {
    // The list keeps the lines of earlier presses, so the old count marks where the new lines
    // start.
    const qsizetype before = ListLines(*window_).size();
    const std::vector<ShownMessage> shown =
        AnswerMessages([&] { Click(*window_, "Command1"); });
    // The streamed part runs only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(shown.empty()) << shown.front().text.toStdString();
    return ListLines(*window_).mid(before);
  }
};

TEST_F(EnhancementWindowTest, HasItsLayout) {
  EXPECT_EQ(window_->windowTitle(), "강화 성공율 계산");
  EXPECT_EQ(window_->objectName(), "kosu");
  EXPECT_EQ(window_->size(), QSize(287, 206));
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
  ExpectControls(*window_, {
      {"Label1", {32, 27, 41, 17}, "재능 :"},
      {"Text1", {72, 24, 25, 18}, "10"},
      {"Label2", {112, 27, 57, 17}, "생산레벨 :"},
      {"Combo1", {176, 24, 73, 20}, "선택"},
      {"Command1", {48, 64, 73, 25}, "계산하기"},
      {"Command2", {160, 64, 73, 25}, "닫기"},
      {"List1", {8, 112, 265, 64}, nullptr},
  });
  EXPECT_EQ(Find<QLabel>(*window_, "Label1")->buddy(), Find<QLineEdit>(*window_, "Text1"));
  EXPECT_EQ(Find<QLabel>(*window_, "Label2")->buddy(), Combo1());
  EXPECT_EQ(Find<QListWidget>(*window_, "List1")->count(), 0);
}

TEST_F(EnhancementWindowTest, ListHoldsTheTenLevelsWithNoneChosen) {
  QComboBox* box = Combo1();
  QStringList entries;
  for (int row = 0; row < box->count(); ++row) entries << box->itemText(row);
  EXPECT_EQ(entries, kLevels);
  // The box is editable so that it can show a text that is no entry, here "선택" with index -1.
  // NoInsert keeps Return from adding typed text to the list, and without a completer typing does
  // not fill in an entry.
  EXPECT_TRUE(box->isEditable());
  EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
  EXPECT_EQ(box->completer(), nullptr);
  EXPECT_EQ(box->currentIndex(), -1);
  EXPECT_EQ(PressRefused().text, kNoLevel);
}

TEST_F(EnhancementWindowTest, FocusStartsInText1AndTabFollowsTheForm) {
  // Five Tab steps give six names, the starting one included; the return to Text1 shows that the
  // cycle is closed.
  EXPECT_EQ(FocusSequence(*window_, 5),
            (QStringList{"Text1", "List1", "Combo1", "Command1", "Command2", "Text1"}));
}

TEST_F(EnhancementWindowTest, ChecksTheTalentBeforeTheLevel) {
  // No level is picked in this test, so each bad talent comes with a missing level too, and seeing
  // the talent message proves the order of the checks. Only the last case, with a valid talent,
  // gets as far as the level. An empty text has its own message, while a single space counts as
  // not a number.
  const struct {
    const char* talent;
    const char* message;
  } cases[] = {
      {"", "재능을 입력하여 주십시요."},
      {" ", "입력된 재능이 숫자가 아닙니다."},
      {"열", "입력된 재능이 숫자가 아닙니다."},
      {"0", "입력된 재능이 올바르지 않습니다. 범위는 1~100 입니다."},
      {"-5", "입력된 재능이 올바르지 않습니다. 범위는 1~100 입니다."},
      {"100.5", "입력된 재능이 올바르지 않습니다. 범위는 1~100 입니다."},
      {"10", "생산레벨이 선택되지 않았습니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.talent);
    TypeOver(*window_, "Text1", QString::fromUtf8(c.talent));
    const ShownMessage shown = PressRefused();
    EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
    EXPECT_EQ(shown.buttons, QStringList{"확인"});
    // A refusal leaves the typed talent in place.
    EXPECT_EQ(Find<QLineEdit>(*window_, "Text1")->text(), QString::fromUtf8(c.talent));
  }
}

TEST_F(EnhancementWindowTest, MousePickAndTalentGiveTheTwoLines) {
  PickWithMouse(Combo1(), "도제");
  // Text1 still holds its default talent of 10 here.
  EXPECT_EQ(PressAccepted(), (QStringList{SuccessLine(50), LossLine("95")}));
  PickWithMouse(Combo1(), "절대장인");
  TypeOver(*window_, "Text1", "100");
  // The loss expected for talents 10, 100 and 0.5 is 100 minus half the talent: 100 - 50 = 50
  // here. For the odd talents 1 and 11 it is one higher: 101 - 0.5 = 100.5 and 101 - 5.5 = 95.5.
  EXPECT_EQ(PressAccepted(), (QStringList{SuccessLine(80), LossLine("50")}));
  TypeOver(*window_, "Text1", "1");
  EXPECT_EQ(PressAccepted(), (QStringList{SuccessLine(80), LossLine("100.5")}));
  // 0.5 is accepted although 0 is refused, so the lower limit is not a plain comparison with 1.
  TypeOver(*window_, "Text1", "0.5");
  EXPECT_EQ(PressAccepted(), (QStringList{SuccessLine(80), LossLine("99.75")}));
  // A refused press keeps the picked level.
  TypeOver(*window_, "Text1", "");
  EXPECT_EQ(PressRefused().text, "재능을 입력하여 주십시요.");
  TypeOver(*window_, "Text1", "11");
  EXPECT_EQ(PressAccepted(), (QStringList{SuccessLine(80), LossLine("95.5")}));
  // Five accepted presses of two lines each; the refused one added nothing.
  EXPECT_EQ(ListLines(*window_).size(), 10);
}

TEST_F(EnhancementWindowTest, ArrowKeysPickLevels) {
  QComboBox* box = Combo1();
  Find<QLineEdit>(*window_, "Text1")->setFocus();
  // Two Tabs lead from Text1 over List1 to Combo1, as in the focus test above.
  PressKey(QApplication::focusWidget(), Qt::Key_Tab);
  PressKey(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), box);
  // From index -1 the first Down lands on the first entry.
  PressKey(box, Qt::Key_Down);
  EXPECT_EQ(box->currentText(), "왕초보");
  EXPECT_EQ(PressAccepted(), (QStringList{SuccessLine(35), LossLine("95")}));
  // The click on Command1 may have taken the focus, so the box gets it back before more keys are
  // sent.
  box->setFocus();
  // Nine steps go from index 0 to the last index, 9. The extra Down must not wrap around, so the
  // Up after it ends on index 8, whose rate is 35 + 40 = 75.
  for (int i = 0; i < 9; ++i) PressKey(box, Qt::Key_Down);
  PressKey(box, Qt::Key_Down);  // past the last entry: stays
  PressKey(box, Qt::Key_Up);
  EXPECT_EQ(box->currentText(), "대장인");
  EXPECT_EQ(PressAccepted(), (QStringList{SuccessLine(75), LossLine("95")}));
}

TEST_F(EnhancementWindowTest, TypedLevelNamesAreNoChoice) {
  QComboBox* box = Combo1();
  // The typed name matches an entry exactly, yet Return, keypad Enter and leaving the box must all
  // fail to turn it into a pick.
  TypeOver(box, "장인");
  PressKey(box, Qt::Key_Return);
  PressKey(box, Qt::Key_Enter, Qt::KeypadModifier);
  PressKey(box, Qt::Key_Tab);  // leaving the box ends the editing
  EXPECT_EQ(box->currentIndex(), -1);
  EXPECT_EQ(box->currentText(), "장인");
  EXPECT_EQ(PressRefused().text, kNoLevel);

  // Typed over a pick, the box shows the text but the pick stands.
  PickWithMouse(box, "견습");
  TypeOver(box, "명장인");
  PressKey(box, Qt::Key_Return);
  EXPECT_EQ(box->currentText(), "명장인");
  // 45 is the rate of the picked "견습", although the box now shows the name of another entry.
  EXPECT_EQ(PressAccepted(), (QStringList{SuccessLine(45), LossLine("95")}));
  TypeOver(box, "아무거나");
  EXPECT_EQ(PressAccepted(), (QStringList{SuccessLine(45), LossLine("95")}));
}

TEST_F(EnhancementWindowTest, ReopeningForgetsThePickedLevel) {
  PickWithMouse(Combo1(), "장인");
  EXPECT_EQ(PressAccepted(), (QStringList{SuccessLine(65), LossLine("95")}));
  Click(*window_, "Command2");
  Settle();
  // A null pointer here means that closing destroyed the window instead of hiding it, so window_
  // has to be set again before further use.
  EXPECT_TRUE(window_.isNull());

  window_ = OpenFrom(*main_, "kocalcsu", "kosu");
  // The lines below dereference window_, so the test has to stop here if nothing opened.
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(Combo1()->count(), 10);
  EXPECT_EQ(Combo1()->currentText(), "선택");
  EXPECT_EQ(Find<QLineEdit>(*window_, "Text1")->text(), "10");
  EXPECT_TRUE(ListLines(*window_).isEmpty());
  EXPECT_EQ(PressRefused().text, kNoLevel);
  PickWithMouse(Combo1(), "초보");
  EXPECT_EQ(PressAccepted(), (QStringList{SuccessLine(40), LossLine("95")}));
}

}  // namespace
}  // namespace kodelcalc

/*
 * Tests the durability protection window, whose three combo boxes stand for helmet, right hand and
 * left hand. Central to it is the difference between picking an entry, by mouse or keys, and
 * typing its name: a pick counts, typed text does not. The fixture opens the window from the main
 * window, and its PressRefused() and PressAccepted() press Command1 and check how List1 grew, so
 * the tests can tell from the message or the rate which picks the window holds.
 */
#include "ui/kora.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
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

const QString kHeading = QStringLiteral("해당 아이템의 아이템 내구도 보호율은");
const QString kNoHelmet = QStringLiteral(
    "투구아이템이 선택되지 않았습니다. 투구가 없는경우는 '투구 없음'을 "
    "선택하여 주시기 바랍니다.");
const QString kNoRightHand = QStringLiteral(
    "오른손아이템이 선택되지 않았습니다. 오른손아이템이 없는경우는 "
    "'오른손템 없음'을 선택하여 주시기 바랍니다.");
const QString kNoLeftHand = QStringLiteral(
    "왼손아이템이 선택되지 않았습니다. 왼손아이템이 없는경우는 "
    "'왼손템 없음'을 선택하여 주시기 바랍니다.");

// The tests rely on this order: arrow keys are counted from the top, and the helmet list's length
// of 5 is also written out as a number below.
const QStringList kHelmets = {"강철투구", "세시투구", "연청투구", "연홍투구", "투구 없음"};
// Shared by both hands. Each list adds its own "none" entry at the end, which makes 7.
const QStringList kHands = {"청동손목보호대", "강철손목보호대", "구리패",
                            "강철패",         "은장패",         "금장패"};

QStringList Entries(const QComboBox& box) {
  QStringList entries;
  for (int row = 0; row < box.count(); ++row) entries << box.itemText(row);
  return entries;
}

// Opens the durability protection window from the main window.
class ProtectionWindowTest : public WindowFromMainTest {
 protected:
  ProtectionWindowTest() : WindowFromMainTest("kocalcra", "kora") {}

  QComboBox* Combo(const char* name) { return Find<QComboBox>(*window_, name); }

  // The message of a press that is refused; fails when lines were added.
  ShownMessage PressRefused() {
    // Counted before the press, so lines from earlier accepted presses do not disturb the check.
    // The wording and icon are left to the caller.
    const qsizetype before = ListLines(*window_).size();
    const ShownMessage shown = OnlyMessage([&] { Click(*window_, "Command1"); });
    EXPECT_EQ(ListLines(*window_).size(), before);
    return shown;
  }

  // The value line of an accepted press; fails on a message.
  QString PressAccepted() {
    const qsizetype before = ListLines(*window_).size();
    const std::vector<ShownMessage> shown =
        AnswerMessages([&] { Click(*window_, "Command1"); });
    // The streamed part is evaluated only when the check fails, which is when the list has a first
    // element to read.
    EXPECT_TRUE(shown.empty()) << shown.front().text.toStdString();
    // Takes just the lines that this press added: the heading and the value.
    const QStringList lines = ListLines(*window_).mid(before);
    EXPECT_EQ(lines.size(), 2);
    // EXPECT_EQ does not stop the function, so this return keeps the indexing below within the
    // list.
    if (lines.size() != 2) return {};
    EXPECT_EQ(lines[0], kHeading);
    return lines[1];
  }

  void PickAll(const QString& helmet, const QString& right, const QString& left) {
    PickWithMouse(Combo("Combo1"), helmet);
    PickWithMouse(Combo("Combo2"), right);
    PickWithMouse(Combo("Combo3"), left);
  }
};

TEST_F(ProtectionWindowTest, HasItsLayout) {
  EXPECT_EQ(window_->windowTitle(), "내구 보호율 계산");
  EXPECT_EQ(window_->objectName(), "kora");
  EXPECT_EQ(window_->size(), QSize(312, 206));
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
  ExpectControls(*window_, {
      {"Label1", {16, 27, 33, 17}, "투구 :"},
      {"Combo1", {64, 24, 121, 20}, "아이템 선택"},
      {"Label2", {16, 59, 49, 17}, "오른손 : "},
      {"Combo2", {64, 56, 121, 20}, "아이템 선택"},
      {"Label3", {16, 91, 33, 17}, "왼손 : "},
      {"Combo3", {64, 88, 121, 20}, "아이템 선택"},
      {"Command1", {200, 24, 73, 25}, "계산하기"},
      {"Command2", {200, 64, 73, 25}, "닫기"},
      {"List1", {32, 128, 241, 64}, nullptr},
  });
  EXPECT_EQ(Find<QListWidget>(*window_, "List1")->count(), 0);
}

TEST_F(ProtectionWindowTest, ListsHoldTheItemsInOrderWithNothingChosen) {
  EXPECT_EQ(Entries(*Combo("Combo1")), kHelmets);
  EXPECT_EQ(Entries(*Combo("Combo2")), kHands + QStringList{"오른손템 없음"});
  EXPECT_EQ(Entries(*Combo("Combo3")), kHands + QStringList{"왼손템 없음"});
  for (const char* name : {"Combo1", "Combo2", "Combo3"}) {
    SCOPED_TRACE(name);
    QComboBox* box = Combo(name);
    EXPECT_TRUE(box->isEditable());
    // Together with the missing completer this keeps typed text from altering the list or being
    // filled up to an entry's name.
    EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(box->completer(), nullptr);
    // No entry is current; the prompt is just text in the edit field and is not among the entries
    // compared above.
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->currentText(), "아이템 선택");
  }
}

TEST_F(ProtectionWindowTest, LabelsNameTheirListsForScreenReaders) {
  const struct {
    const char* label;
    const char* box;
  } pairs[] = {{"Label1", "Combo1"}, {"Label2", "Combo2"}, {"Label3", "Combo3"}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.box);
    auto* label = Find<QLabel>(*window_, p.label);
    EXPECT_EQ(label->buddy(), Combo(p.box));
    // Windows' screen readers take the accessible name; on Linux Qt reports
    // the box's text as its name and the label as its relation.
    EXPECT_EQ(Combo(p.box)->accessibleName(), label->text());
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Combo(p.box));
    ASSERT_NE(box, nullptr);
    // A box may have several label relations, so one match with the expected label is enough.
    bool labelled = false;
    for (const auto& [other, relation] : box->relations(QAccessible::Label)) {
      labelled = labelled || other->object() == label;
    }
    EXPECT_TRUE(labelled);
  }
}

// The list comes before the two buttons in the Tab order. Six Tabs give seven names and end where
// they began.
TEST_F(ProtectionWindowTest, FocusStartsInCombo1AndTabFollowsTheForm) {
  EXPECT_EQ(FocusSequence(*window_, 6),
            (QStringList{"Combo1", "Combo2", "Combo3", "List1", "Command1",
                         "Command2", "Combo1"}));
}

// One slot is filled at a time, and the message moves on to the next empty one: helmet, right
// hand, left hand. The final press with all three filled shows that nothing else was missing.
TEST_F(ProtectionWindowTest, AsksForTheSlotsInOrder) {
  ShownMessage shown = PressRefused();
  EXPECT_EQ(shown.text, kNoHelmet);
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  EXPECT_EQ(shown.buttons, QStringList{"확인"});

  PickWithMouse(Combo("Combo1"), "강철투구");
  EXPECT_EQ(PressRefused().text, kNoRightHand);
  PickWithMouse(Combo("Combo2"), "청동손목보호대");
  shown = PressRefused();
  EXPECT_EQ(shown.text, kNoLeftHand);
  EXPECT_EQ(shown.icon, QMessageBox::Critical);

  PickWithMouse(Combo("Combo3"), "청동손목보호대");
  // The figures fit rates that combine as 1 - (1 - a)(1 - b)(1 - c). A single 청동손목보호대 gives 10% in
  // the test below, so two leave 0.9 x 0.9 = 0.81 and, with 30% for the helmet, 0.7 x 0.81 =
  // 0.567, hence 43.3%.
  EXPECT_EQ(PressAccepted(), "43.300% 입니다.");
}

TEST_F(ProtectionWindowTest, MousePicksGiveTheCombinedRate) {
  const struct {
    const char* helmet;
    const char* right;
    const char* left;
    const char* line;
  } cases[] = {
      {"세시투구", "강철패", "구리패", "66.000% 입니다."},
      {"투구 없음", "청동손목보호대", "왼손템 없음", "10.000% 입니다."},
      {"강철투구", "강철손목보호대", "구리패", "49.425% 입니다."},
      {"연홍투구", "금장패", "금장패", "85.300% 입니다."},
      {"투구 없음", "오른손템 없음", "왼손템 없음", ".000% 입니다."},
  };
  // The window stays open from case to case, so each pick also replaces an earlier one. With
  // "none" in all three slots the rate is zero, printed as ".000%" without a leading zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.helmet) + " / " + c.right + " / " + c.left);
    PickAll(c.helmet, c.right, c.left);
    EXPECT_EQ(Combo("Combo1")->currentText(), QString::fromUtf8(c.helmet));
    EXPECT_EQ(PressAccepted(), QString::fromUtf8(c.line));
  }
  // A press changes no slot: the "none" entries still count as chosen.
  EXPECT_EQ(PressAccepted(), ".000% 입니다.");
  // Six accepted presses, five in the loop and one after it, with two lines each.
  EXPECT_EQ(ListLines(*window_).size(), 12);
}

// From no selection the first Down lands on entry one. Two more reach the third and one Up returns
// to the second, all without opening the list. The hands then need four Downs for 강철패 and three
// for 구리패, the same set that gives 66% by mouse.
TEST_F(ProtectionWindowTest, ArrowKeysPickFromTheList) {
  QComboBox* helmet = Combo("Combo1");
  helmet->setFocus();
  PressKey(helmet, Qt::Key_Down);  // nothing current: the first entry
  EXPECT_EQ(helmet->currentText(), "강철투구");
  PressKey(helmet, Qt::Key_Down);
  PressKey(helmet, Qt::Key_Down);
  EXPECT_EQ(helmet->currentText(), "연청투구");
  PressKey(helmet, Qt::Key_Up);
  EXPECT_EQ(helmet->currentText(), "세시투구");

  // Tab on to the hand lists and pick by keys alone.
  PressKey(helmet, Qt::Key_Tab);
  QWidget* right = QApplication::focusWidget();
  ASSERT_EQ(right, Combo("Combo2"));
  for (int i = 0; i < 4; ++i) PressKey(right, Qt::Key_Down);  // 강철패
  PressKey(right, Qt::Key_Tab);
  QWidget* left = QApplication::focusWidget();
  ASSERT_EQ(left, Combo("Combo3"));
  for (int i = 0; i < 3; ++i) PressKey(left, Qt::Key_Down);  // 구리패
  EXPECT_EQ(PressAccepted(), "66.000% 입니다.");
}

TEST_F(ProtectionWindowTest, KeysInTheOpenedListPick) {
  QComboBox* helmet = Combo("Combo1");
  helmet->setFocus();
  PressKey(helmet, Qt::Key_F4);
  QAbstractItemView* view = helmet->view();
  // The list opens in a window of its own, so the test waits until it is visible before it sends
  // the keys to the view, and again until it has closed before it reads the choice.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
  // Four steps down from the first row reach the fifth and last entry.
  for (int i = 0; i < 4; ++i) PressKey(view, Qt::Key_Down);
  PressKey(view, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
  EXPECT_EQ(helmet->currentText(), "투구 없음");
  PickWithMouse(Combo("Combo2"), "청동손목보호대");
  PickWithMouse(Combo("Combo3"), "왼손템 없음");
  EXPECT_EQ(PressAccepted(), "10.000% 입니다.");
}

TEST_F(ProtectionWindowTest, TypedNamesAreNoChoiceEvenWithReturn) {
  QComboBox* helmet = Combo("Combo1");
  // An exact entry name typed and confirmed with Return or Enter: a plain
  // editable combo box would take it as a pick.
  TypeOver(helmet, "강철투구");
  PressKey(helmet, Qt::Key_Return);
  PressKey(helmet, Qt::Key_Enter, Qt::KeypadModifier);
  // Return is sent to the box and to its text field, since either could turn the typed name into a
  // pick.
  PressKey(helmet->lineEdit(), Qt::Key_Return);  // straight to the text field
  EXPECT_EQ(helmet->currentText(), "강철투구");
  EXPECT_EQ(helmet->currentIndex(), -1);
  EXPECT_EQ(helmet->count(), 5);  // nothing inserted
  // Leaving the box with Tab ends the editing: no pick either.
  PressKey(helmet, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Combo("Combo2"));
  EXPECT_EQ(helmet->currentIndex(), -1);
  // A beginning of a name is not completed.
  TypeOver(Combo("Combo2"), "금");
  PressKey(Combo("Combo2"), Qt::Key_Return);
  EXPECT_EQ(Combo("Combo2")->currentText(), "금");
  EXPECT_EQ(Combo("Combo2")->currentIndex(), -1);
  // Both names typed so far are ignored, so the press still asks for the helmet, the first slot.
  EXPECT_EQ(PressRefused().text, kNoHelmet);

  PickWithMouse(Combo("Combo2"), "청동손목보호대");
  TypeOver(Combo("Combo3"), "왼손템 없음");  // then the press takes the focus
  // The right hand is picked by now, but the helmet is still typed text and is asked for first.
  // Once it is picked, the message about the left hand proves that the typed "none" entry did not
  // count either.
  EXPECT_EQ(PressRefused().text, kNoHelmet);
  PickWithMouse(helmet, "세시투구");
  EXPECT_EQ(PressRefused().text, kNoLeftHand);
}

// The pick and the visible text are held apart. All three texts are changed here, one of them to
// nothing, yet the rate is still that of the original picks.
TEST_F(ProtectionWindowTest, TypingOverAPickKeepsThePick) {
  PickAll("강철투구", "청동손목보호대", "청동손목보호대");
  TypeOver(Combo("Combo1"), "연홍투구");
  PressKey(Combo("Combo1"), Qt::Key_Return);
  TypeOver(Combo("Combo2"), "아무거나");
  TypeOver(Combo("Combo3"), "");
  EXPECT_EQ(PressAccepted(), "43.300% 입니다.");
  EXPECT_EQ(Combo("Combo1")->currentText(), "연홍투구");  // the box shows what was typed

  // A later pick of the entry whose name stands typed in the box counts.
  PickWithMouse(Combo("Combo1"), "연홍투구");
  EXPECT_EQ(PressAccepted(), "75.700% 입니다.");
}

TEST_F(ProtectionWindowTest, ReopeningFillsTheListsOnceWithNothingChosen) {
  PickAll("연홍투구", "금장패", "금장패");
  EXPECT_EQ(PressAccepted(), "85.300% 입니다.");
  Click(*window_, "Command2");
  Settle();
  EXPECT_TRUE(window_.isNull());

  // A new window must fill its lists once and forget the earlier picks, which the refusal for the
  // helmet confirms.
  window_ = OpenFrom(*main_, "kocalcra", "kora");
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(Entries(*Combo("Combo1")), kHelmets);
  EXPECT_EQ(Combo("Combo2")->count(), 7);
  EXPECT_EQ(Combo("Combo3")->count(), 7);
  for (const char* name : {"Combo1", "Combo2", "Combo3"}) {
    EXPECT_EQ(Combo(name)->currentText(), "아이템 선택");
  }
  EXPECT_TRUE(ListLines(*window_).isEmpty());
  EXPECT_EQ(PressRefused().text, kNoHelmet);

  // A second click on the main window's button keeps the open window as is.
  PickWithMouse(Combo("Combo1"), "세시투구");
  // The button must bring back the same window without filling its lists again: Combo1 still has 5
  // entries, and the helmet pick survives, because the next message asks for the right hand.
  Click(*main_, "kocalcra");
  Settle();
  EXPECT_EQ(CountOpen("kora"), 1);
  EXPECT_EQ(Combo("Combo1")->count(), 5);
  EXPECT_EQ(PressRefused().text, kNoRightHand);
}

}  // namespace
}  // namespace kodelcalc

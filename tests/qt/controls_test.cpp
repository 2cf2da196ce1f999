// What Qt adds to the windows, used as a user uses them: drop-down lists in
// which only a pick counts, option buttons, a result list that never
// scrolls by itself, message boxes, the close box and the end of the
// program. The windows' behaviour itself is tested without a toolkit.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "expected_layouts.h"
#include "expected_messages.h"
#include "expected_results.h"
#include "qt/choice_combo_box.h"
#include "qt/message_box.h"
#include "qt/text.h"
#include "report/code_page_949.h"
#include "test_printers.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

QString TextOf(const Message& message) { return FromUtf8(message.text); }

// Opens the durability protection window, whose three lists take picks.
class ProtectionWindowTest : public WindowFromMainTest {
 protected:
  ProtectionWindowTest() : WindowFromMainTest("kora") {}

  QComboBox* Combo(const char* name) { return Find<QComboBox>(*window_, name); }

  // The message of a press that is refused.
  QString PressRefused() {
    const qsizetype before = ListLines(*window_).size();
    const ShownMessage shown = OnlyMessage([&] { Click(*window_, "Command1"); });
    EXPECT_EQ(ListLines(*window_).size(), before);
    return shown.text;
  }

  // The value line of an accepted press.
  QString PressAccepted() {
    const qsizetype before = ListLines(*window_).size();
    const std::vector<ShownMessage> shown = AnswerMessages([&] { Click(*window_, "Command1"); });
    EXPECT_TRUE(shown.empty()) << shown.front().text.toStdString();
    const QStringList lines = ListLines(*window_).mid(before);
    return lines.size() == 2 ? lines[1] : QString();
  }
};

TEST_F(ProtectionWindowTest, ListsAreEditableButTypedTextIsNeverInserted) {
  for (const char* name : {"Combo1", "Combo2", "Combo3"}) {
    SCOPED_TRACE(name);
    QComboBox* box = Combo(name);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(box->completer(), nullptr);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->currentText(), "아이템 선택");
  }
  EXPECT_EQ(Combo("Combo1")->count(), 5);
  EXPECT_EQ(Combo("Combo2")->count(), 7);
}

TEST_F(ProtectionWindowTest, MousePicksCount) {
  PickWithMouse(Combo("Combo1"), "세시투구");
  PickWithMouse(Combo("Combo2"), "강철패");
  EXPECT_EQ(PressRefused(), TextOf(expected::kNoLeftHand));
  PickWithMouse(Combo("Combo3"), "구리패");
  EXPECT_EQ(Combo("Combo1")->currentText(), "세시투구");
  EXPECT_EQ(PressAccepted(), "66.000% 입니다.");
}

TEST_F(ProtectionWindowTest, ArrowKeysOnTheClosedListPick) {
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

// Where the keys start in an opened list, as in Windows' editable drop-down
// lists: the entry that begins with what the box shows is highlighted
// (ignoring case), or none; with none, the first arrow key highlights the
// first entry. Enter picks what is highlighted, or nothing.
TEST_F(ProtectionWindowTest, KeysInAnOpenedListStartFromWhatTheBoxShows) {
  auto open = [&](QComboBox* box) {
    Reactivate(*window_);
    box->setFocus();
    PressKey(box, Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
  };
  auto pick = [&](QComboBox* box) {
    PressKey(box->view(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible(); }));
  };
  // The prompt begins no entry: F4, Down, Down, Enter picks the second.
  QComboBox* helmet = Combo("Combo1");
  open(helmet);
  EXPECT_FALSE(helmet->view()->selectionModel()->hasSelection());
  PressKey(helmet->view(), Qt::Key_Down);
  PressKey(helmet->view(), Qt::Key_Down);
  pick(helmet);
  EXPECT_EQ(helmet->currentText(), "세시투구");
  // From the entry picked, Down goes on to the next.
  open(helmet);
  PressKey(helmet->view(), Qt::Key_Down);
  pick(helmet);
  EXPECT_EQ(helmet->currentText(), "연청투구");
  EXPECT_EQ(PressRefused(), TextOf(expected::kNoRightHand));

  // A typed beginning of an entry: opened, the list highlights that entry,
  // and Enter picks it.
  QComboBox* right = Combo("Combo2");
  Reactivate(*window_);
  TypeOver(right, "금");
  open(right);
  pick(right);
  EXPECT_EQ(right->currentIndex(), 5);
  EXPECT_EQ(right->currentText(), "금장패");
  EXPECT_EQ(PressRefused(), TextOf(expected::kNoLeftHand));
  // Typed over a pick, the list starts from what the box shows, not from
  // the pick.
  Reactivate(*window_);
  TypeOver(right, "강철");
  open(right);
  pick(right);
  EXPECT_EQ(right->currentIndex(), 1);
  EXPECT_EQ(right->currentText(), "강철손목보호대");
  // A text that begins none: Enter closes the list and picks nothing.
  QComboBox* left = Combo("Combo3");
  Reactivate(*window_);
  TypeOver(left, "없는");
  open(left);
  pick(left);
  EXPECT_EQ(left->currentIndex(), -1);
  EXPECT_EQ(left->currentText(), "없는");
  EXPECT_EQ(PressRefused(), TextOf(expected::kNoLeftHand));
}

TEST_F(ProtectionWindowTest, TypedNamesAreNoChoiceEvenWithReturnOrTab) {
  QComboBox* helmet = Combo("Combo1");
  // An exact entry name typed and confirmed with Return or Enter: a plain
  // editable combo box would take it as a pick. Here Enter computes, and
  // the press finds no helmet chosen, once per Enter.
  TypeOver(helmet, "강철투구");
  for (const auto& [target, key, modifiers] :
       {std::tuple<QWidget*, Qt::Key, Qt::KeyboardModifiers>{helmet, Qt::Key_Return, {}},
        {helmet, Qt::Key_Enter, Qt::KeypadModifier},
        {helmet->lineEdit(), Qt::Key_Return, {}}}) {  // straight to the text field
    const ShownMessage shown = OnlyMessage([&] { PressKey(target, key, modifiers); });
    EXPECT_EQ(shown.text, TextOf(expected::kNoHelmet));
  }
  Reactivate(*window_);
  EXPECT_EQ(helmet->currentText(), "강철투구");
  EXPECT_EQ(helmet->currentIndex(), -1);
  EXPECT_EQ(helmet->count(), 5);  // nothing inserted
  // Leaving the box with Tab ends the editing: no pick either.
  PressKey(helmet, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Combo("Combo2"));
  EXPECT_EQ(helmet->currentIndex(), -1);
  // A beginning of a name is not completed.
  TypeOver(Combo("Combo2"), "금");
  EXPECT_EQ(OnlyMessage([&] { PressKey(Combo("Combo2"), Qt::Key_Return); }).text,
            TextOf(expected::kNoHelmet));
  EXPECT_EQ(Combo("Combo2")->currentText(), "금");
  EXPECT_EQ(Combo("Combo2")->currentIndex(), -1);
  EXPECT_EQ(PressRefused(), TextOf(expected::kNoHelmet));

  PickWithMouse(Combo("Combo2"), "청동손목보호대");
  TypeOver(Combo("Combo3"), "왼손템 없음");  // then the press takes the focus
  EXPECT_EQ(PressRefused(), TextOf(expected::kNoHelmet));
  PickWithMouse(helmet, "세시투구");
  EXPECT_EQ(PressRefused(), TextOf(expected::kNoLeftHand));
}

TEST_F(ProtectionWindowTest, TypingOverAPickKeepsThePick) {
  PickWithMouse(Combo("Combo1"), "강철투구");
  PickWithMouse(Combo("Combo2"), "청동손목보호대");
  PickWithMouse(Combo("Combo3"), "청동손목보호대");
  TypeOver(Combo("Combo1"), "연홍투구");
  // Enter computes with the picks, not with the typed name.
  EXPECT_TRUE(AnswerMessages([&] { PressKey(Combo("Combo1"), Qt::Key_Return); }).empty());
  EXPECT_EQ(ListLines(*window_).last(), "43.300% 입니다.");
  EXPECT_EQ(PressAccepted(), "43.300% 입니다.");
  EXPECT_EQ(Combo("Combo1")->currentText(), "연홍투구");  // the box shows what was typed
  PickWithMouse(Combo("Combo1"), "연홍투구");
  EXPECT_EQ(PressAccepted(), "75.700% 입니다.");
}

// Opens the enhancement window, whose level list takes picks.
class EnhancementWindowTest : public WindowFromMainTest {
 protected:
  EnhancementWindowTest() : WindowFromMainTest("kosu") {}
};

TEST_F(EnhancementWindowTest, TypedLevelNamesAreNoChoiceAndKeysPick) {
  auto* box = Find<QComboBox>(*window_, "Combo1");
  ASSERT_NE(box, nullptr);
  TypeOver(box, "장인");
  // Enter computes, and finds no level picked.
  EXPECT_EQ(OnlyMessage([&] { PressKey(box, Qt::Key_Return); }).text, TextOf(expected::kNoLevel));
  EXPECT_EQ(OnlyMessage([&] { PressKey(box, Qt::Key_Enter, Qt::KeypadModifier); }).text,
            TextOf(expected::kNoLevel));
  PressKey(box, Qt::Key_Tab);  // leaving the box ends the editing
  EXPECT_EQ(box->currentIndex(), -1);
  const ShownMessage refused = OnlyMessage([&] { Click(*window_, "Command1"); });
  EXPECT_EQ(refused.text, TextOf(expected::kNoLevel));
  EXPECT_EQ(refused.icon, QMessageBox::Critical);

  box->setFocus();
  for (int i = 0; i < 10; ++i) PressKey(box, Qt::Key_Down);  // past the last: stays
  PressKey(box, Qt::Key_Up);
  EXPECT_EQ(box->currentText(), "대장인");
  Click(*window_, "Command1");
  EXPECT_EQ(ListLines(*window_), (QStringList{"강화성공율 : 75% + 강화성공율 수치",
                                               "내구도감소율(실패시) : 95% - 패널티감소 수치"}));
}

// An opened list shows twelve entries at most: kosu's ten whole, and a
// longer list twelve of them and a scroll bar for the rest.
TEST_F(EnhancementWindowTest, AnOpenedListShowsItsEntriesUpToTwelve) {
  auto* box = Find<ChoiceComboBox>(*window_, "Combo1");
  ASSERT_NE(box, nullptr);
  // Whole rows that the opened list shows, and whether it scrolls.
  auto shown = [&] {
    box->setFocus();
    PressKey(box, Qt::Key_F4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
    QAbstractItemView* list = box->view();
    const int rows = list->viewport()->height() / list->sizeHintForRow(0);
    const bool scrolls = list->verticalScrollBar()->isVisible();
    PressKey(list, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
    return std::pair(rows, scrolls);
  };
  EXPECT_EQ(shown(), std::pair(10, false));
  box->AddEntries({"하나", "둘", "셋", "넷", "다섯"});
  EXPECT_EQ(shown(), std::pair(12, true));
}

// Opens the cash window, whose option buttons give the direction.
class CashWindowTest : public WindowFromMainTest {
 protected:
  CashWindowTest() : WindowFromMainTest("koex") {}

  QRadioButton* Option(const char* name) { return Find<QRadioButton>(*window_, name); }
};

TEST_F(CashWindowTest, OptionButtonsSitInTheirFrameAndArrowsMoveTheSelection) {
  auto* frame = Find<QWidget>(*window_, "Frame1");
  EXPECT_EQ(Option("op(0)")->parentWidget(), frame);
  EXPECT_EQ(Option("op(1)")->parentWidget(), frame);
  EXPECT_TRUE(Option("op(0)")->isChecked());
  Option("op(0)")->setFocus();
  PressKey(Option("op(0)"), Qt::Key_Right);
  EXPECT_TRUE(Option("op(1)")->isChecked());
  EXPECT_FALSE(Option("op(0)")->isChecked());
  // Tab now stops at op(1), in op(0)'s place.
  EXPECT_EQ(FocusSequence(*window_, 7),
            (QStringList{"op(1)", "Text1", "Text2", "Text3", "Command1", "List1", "Command2",
                         "op(1)"}));
  Click(*window_, "Command1");
  EXPECT_EQ(ListLines(*window_), QStringList{"22.00원"});
  Click(Option("op(0)"));
  Click(*window_, "Command1");
  EXPECT_EQ(ListLines(*window_).last(), "4,545,454.55전");
}

// Opens the defense window: its list, its message boxes, its close box.
class DefenseWindowTest : public WindowFromMainTest {
 protected:
  DefenseWindowTest() : WindowFromMainTest("koac") {}
};

TEST_F(DefenseWindowTest, TheListOnlyGrowsAndNeverScrollsByItself) {
  auto* list = Find<QListWidget>(*window_, "List1");
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->isSortingEnabled());
  for (int press = 0; press < 10; ++press) Click(*window_, "Command1");
  EXPECT_EQ(list->count(), 20);
  // Full long since: the new lines lie below what it shows.
  EXPECT_TRUE(QTest::qWaitFor([&] { return list->verticalScrollBar()->maximum() > 0; }));
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);
  EXPECT_EQ(list->indexAt(QPoint(2, 2)).row(), 0);
}

TEST_F(DefenseWindowTest, AMessageBoxHasTheIconOfItsKindTheTitleAndOneOkButton) {
  TypeOver(*window_, "Text2", "2억");
  ShownMessage shown = OnlyMessage([&] { Click(*window_, "Command1"); });
  EXPECT_EQ(shown.text, TextOf(expected::kDamageNotNumber));
  EXPECT_EQ(shown.icon, QMessageBox::Information);
  EXPECT_EQ(shown.title, FromUtf8(expected::kMessageTitle));
  EXPECT_EQ(shown.buttons, QStringList{"확인"});

  TypeOver(*window_, "Text2", "1000");
  TypeOver(*window_, "Text1", "200.5");
  shown = OnlyMessage([&] { Click(*window_, "Command1"); });
  EXPECT_EQ(shown.text, TextOf(expected::kDefenseRange));
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  EXPECT_EQ(shown.title, FromUtf8(expected::kMessageTitle));
  EXPECT_TRUE(ListLines(*window_).isEmpty());
}

TEST_F(DefenseWindowTest, TheMessageBoxIsModalAndOwnedByItsWindow) {
  TypeOver(*window_, "Text1", "abc");
  const ShownMessage shown = OnlyMessage([&] { Click(*window_, "Command1"); });
  EXPECT_TRUE(shown.modal);
  EXPECT_EQ(shown.owner, window_.data());
}

TEST_F(DefenseWindowTest, TheCloseBoxAndTheCloseButtonBothDestroyTheWindow) {
  Click(*window_, "Command1");
  window_->close();  // the title bar's close box
  Settle();
  EXPECT_TRUE(window_.isNull());
  EXPECT_EQ(CountOpen("koac"), 0);

  window_ = OpenFrom(*main_, "koac");
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(Find<QLineEdit>(*window_, "Text1")->text(), "-95");
  EXPECT_TRUE(ListLines(*window_).isEmpty());
  Click(*window_, "Command2");
  Settle();
  EXPECT_TRUE(window_.isNull());
}

TEST_F(DefenseWindowTest, TheProgramEndsOnlyWhenTheLastWindowCloses) {
  main_->close();
  Settle();
  EXPECT_TRUE(main_.isNull());
  EXPECT_EQ(program_->quits, 0);
  Click(*window_, "Command1");  // still working on its own
  EXPECT_EQ(ListLines(*window_).size(), 2);
  Click(*window_, "Command2");
  Settle();
  EXPECT_EQ(program_->quits, 1);
}

// Opens the 천명 experience window, whose results can be saved.
class HeavenWindowTest : public WindowFromMainTest {
 protected:
  HeavenWindowTest() : WindowFromMainTest("komi") {}
};

TEST_F(HeavenWindowTest, SavingWritesTheResultFileAndSaysSo) {
  Click(*window_, "Command1");
  const ShownMessage shown = OnlyMessage([&] { Click(*window_, "Command2"); });
  EXPECT_EQ(shown.text, TextOf(expected::kSaved));
  EXPECT_EQ(shown.icon, QMessageBox::Information);
  const std::string text = expected::HeavenDefaultsSaved();
  EXPECT_EQ(FileBytes(program_->fixed.folder.path() / std::filesystem::path(u8"결과저장.txt")),
            ToCodePage949(text).value_or("(no code page 949)"));
  EXPECT_EQ(ListLines(*window_).size(), 5);
}

TEST_F(MainWindowTest, UnfinishedCalculatorsSayTheyAreUnderDevelopment) {
  for (std::string_view button : UnfinishedButtons()) {
    SCOPED_TRACE(button);
    const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
    const ShownMessage shown = OnlyMessage([&] { Click(*main_, std::string(button).c_str()); });
    EXPECT_EQ(shown.text, TextOf(expected::kUnderDevelopment));
    EXPECT_EQ(shown.icon, QMessageBox::Information);
    EXPECT_EQ(shown.title, FromUtf8(expected::kMessageTitle));
    EXPECT_EQ(shown.buttons, QStringList{"확인"});
    Settle();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
  }
}

}  // namespace
}  // namespace kodelcalc

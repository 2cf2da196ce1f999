// Enter in the real windows: in a text box, or in a drop-down list whose
// list is closed, it computes as "계산하기" does, once per press; with the
// list open it picks. No button is a default button, so Enter on a button
// or in the list does nothing, and Enter that closes a refusal's message
// box computes nothing again.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "expected_layouts.h"
#include "expected_messages.h"
#include "qt/text.h"
#include "test_printers.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// What a press in `window` showed: the lines it added to List1 and the
// texts of the message boxes it raised, which are answered.
struct Shown {
  QStringList lines;
  QStringList messages;
  friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
  *out << shown.lines.join(QStringLiteral(" / ")).toStdString() << " and messages "
       << shown.messages.join(QStringLiteral(" / ")).toStdString();
}

Shown ShownBy(QWidget& window, const std::function<void()>& press) {
  const qsizetype before = ListLines(window).size();
  Shown shown;
  for (const ShownMessage& message : AnswerMessages(press)) shown.messages << message.text;
  shown.lines = ListLines(window).mid(before);
  return shown;
}

// Presses `key` in `control` and gives the lines it added to List1; fails
// when it raised a message box.
QStringList LinesAddedBy(QWidget& window, QWidget* control, Qt::Key key,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const Shown shown = ShownBy(window, [&] { PressKey(control, key, modifiers); });
  EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join(u'\n').toStdString();
  return shown.lines;
}

TEST_F(MainWindowTest, EnterInAnyInputDoesWhatAClickOnComputeDoesOncePerPress) {
  for (const ExpectedWindow* expected : Calculators()) {
    SCOPED_TRACE(expected->name);
    QWidget* window = OpenFrom(*main_, expected->name);
    ASSERT_NE(window, nullptr);
    // As the window opens: accepted, or refused where it has lists.
    const Shown once = ShownBy(*window, [&] { Click(*window, "Command1"); });
    ASSERT_NE(once.lines.isEmpty(), once.messages.isEmpty()) << ::testing::PrintToString(once);
    for (std::string_view name : InputsOf(*expected)) {
      SCOPED_TRACE(name);
      auto* input = Find<QWidget>(*window, std::string(name).c_str());
      ASSERT_NE(input, nullptr);
      for (const auto& [key, modifiers] :
           {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
            std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
        Reactivate(*window);
        input->setFocus();
        EXPECT_EQ(ShownBy(*window, [&] { PressKey(input, key, modifiers); }), once);
      }
    }
    window->close();
    Settle();
  }
}

TEST_F(MainWindowTest, NoButtonIsADefaultButtonAndEnterOnOneDoesNothing) {
  std::vector<QWidget*> windows{main_.data()};
  for (const ExpectedWindow* expected : OpenedWindows()) {
    windows.push_back(OpenFrom(*main_, expected->name));
  }
  for (QWidget* window : windows) {
    ASSERT_NE(window, nullptr);
    SCOPED_TRACE(window->objectName().toStdString());
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
      SCOPED_TRACE(button->objectName().toStdString());
      EXPECT_FALSE(button->autoDefault());
      EXPECT_FALSE(button->isDefault());
    }
  }

  // Enter on a focused button, or in the list, changes nothing: no window
  // opens, no message shows.
  const qsizetype open = QApplication::topLevelWidgets().size();
  for (std::string_view name : MainWindowButtons()) {
    SCOPED_TRACE(name);
    auto* button = Find<QPushButton>(*main_, std::string(name).c_str());
    Reactivate(*main_);
    button->setFocus();
    EXPECT_TRUE(AnswerMessages([&] { PressKey(button, Qt::Key_Return); }).empty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), open);
  }
  QWidget* defense = OpenTopLevel("koac");
  for (const char* name : {"Command1", "Command2", "List1"}) {
    SCOPED_TRACE(name);
    auto* control = Find<QWidget>(*defense, name);
    control->setFocus();
    EXPECT_TRUE(LinesAddedBy(*defense, control, Qt::Key_Return).isEmpty());
    EXPECT_TRUE(LinesAddedBy(*defense, control, Qt::Key_Enter, Qt::KeypadModifier).isEmpty());
    EXPECT_TRUE(defense->isVisible());
  }
}

// Opens the defense window, whose first text box refuses "abc".
class DefenseEnterTest : public WindowFromMainTest {
 protected:
  DefenseEnterTest() : WindowFromMainTest("koac") {}
};

TEST_F(DefenseEnterTest, EnterThatClosesARefusalsBoxComputesNothingAgain) {
  TypeOver(*window_, "Text1", "abc");
  auto* box = Find<QLineEdit>(*window_, "Text1");
  const std::vector<ShownMessage> shown =
      AnswerMessages([&] { PressKey(box, Qt::Key_Return); }, Answer::Enter);
  ASSERT_EQ(shown.size(), 1u) << "a second box came from the Enter that closed the first";
  EXPECT_EQ(shown[0].text, FromUtf8(expected::kDefenseNotNumber.text));
  EXPECT_EQ(shown[0].owner, window_.data());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(ListLines(*window_).isEmpty());
  EXPECT_EQ(box->text(), "abc");

  // The focus is back in the box: the next Enter is a press of its own.
  EXPECT_EQ(QApplication::focusWidget(), box);
  EXPECT_EQ(AnswerMessages([&] { PressKey(box, Qt::Key_Return); }, Answer::Enter).size(), 1u);
  EXPECT_TRUE(ListLines(*window_).isEmpty());
}

// Opens the durability protection window, whose lists take picks.
class ProtectionEnterTest : public WindowFromMainTest {
 protected:
  ProtectionEnterTest() : WindowFromMainTest("kora") {}

  QComboBox* Combo(const char* name) { return Find<QComboBox>(*window_, name); }
};

TEST_F(ProtectionEnterTest, EnterOnAClosedListComputesAndWithTheListOpenPicks) {
  // Nothing picked: Enter computes, and the press refuses.
  QComboBox* helmet = Combo("Combo1");
  helmet->setFocus();
  const ShownMessage refused = OnlyMessage([&] { PressKey(helmet, Qt::Key_Return); });
  EXPECT_EQ(refused.text, FromUtf8(expected::kNoHelmet.text));
  Reactivate(*window_);

  // Picks by keys on the closed lists; Enter on each list then computes.
  for (const auto& [name, downs] : {std::pair{"Combo1", 2}, {"Combo2", 4}, {"Combo3", 3}}) {
    QComboBox* list = Combo(name);
    list->setFocus();
    for (int i = 0; i < downs; ++i) PressKey(list, Qt::Key_Down);
  }
  ASSERT_EQ(helmet->currentText(), "세시투구");
  const QStringList rate{"해당 아이템의 아이템 내구도 보호율은", "66.000% 입니다."};
  for (const char* name : {"Combo1", "Combo2", "Combo3"}) {
    SCOPED_TRACE(name);
    Combo(name)->setFocus();
    EXPECT_EQ(LinesAddedBy(*window_, Combo(name), Qt::Key_Return), rate);
    EXPECT_EQ(LinesAddedBy(*window_, Combo(name), Qt::Key_Enter, Qt::KeypadModifier), rate);
  }

  // With the list open, Enter picks the highlighted entry and computes nothing.
  helmet->setFocus();
  PressKey(helmet, Qt::Key_F4);
  QAbstractItemView* view = helmet->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
  PressKey(view, Qt::Key_Down);
  EXPECT_TRUE(LinesAddedBy(*window_, view, Qt::Key_Return).isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
  EXPECT_EQ(helmet->currentText(), "연청투구");
  EXPECT_EQ(helmet->currentIndex(), 2);

  // The pick counts at the next Enter on the closed list.
  Reactivate(*window_);
  EXPECT_EQ(LinesAddedBy(*window_, helmet, Qt::Key_Return),
            (QStringList{"해당 아이템의 아이템 내구도 보호율은", "79.600% 입니다."}));
}

// Opens the enhancement window: a text box and a list.
class EnhancementEnterTest : public WindowFromMainTest {
 protected:
  EnhancementEnterTest() : WindowFromMainTest("kosu") {}
};

TEST_F(EnhancementEnterTest, EnterInTheTalentOrTheClosedLevelListComputes) {
  auto* level = Find<QComboBox>(*window_, "Combo1");
  auto* talent = Find<QLineEdit>(*window_, "Text1");
  talent->setFocus();
  EXPECT_EQ(OnlyMessage([&] { PressKey(talent, Qt::Key_Return); }).text,
            FromUtf8(expected::kNoLevel.text));
  Reactivate(*window_);
  level->setFocus();
  for (int i = 0; i < 4; ++i) PressKey(level, Qt::Key_Down);  // 도제
  const QStringList lines{"강화성공율 : 50% + 강화성공율 수치",
                          "내구도감소율(실패시) : 95% - 패널티감소 수치"};
  EXPECT_EQ(LinesAddedBy(*window_, level, Qt::Key_Enter, Qt::KeypadModifier), lines);
  talent->setFocus();
  EXPECT_EQ(LinesAddedBy(*window_, talent, Qt::Key_Return), lines);
  EXPECT_EQ(level->currentText(), "도제");
}

}  // namespace
}  // namespace kodelcalc

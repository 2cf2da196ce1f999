/*
 * Checks the main window's frame, its buttons and label, and the function that wraps button
 * captions. The kButtons table drives both the caption test and the Tab test, so the order of its
 * rows is an expectation too. The window tests find widgets by object name below main_, while the
 * WrapAtBlanks test needs no window and passes the em size and line width in pixels directly.
 */
#include "app/kocalc.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "ui/message_box.h"
#include "ui/wrapping_button.h"
#include "widget_support.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// The name is the widget's object name, the key for the lookup. The pixels are compared with
// geometry(), so they count from the parent's corner.
struct ButtonCase {
  const char* name;
  const char* caption;
  QRect pixels;
};

// Twips / 15, rounded: 240 -> 16, 1335 -> 89, 615 -> 41.
const ButtonCase kButtons[] = {
    {"kocalcac", "방어력 계산", {16, 24, 89, 41}},
    {"kocalcmi", "천명 경험치  계 산", {128, 24, 89, 41}},
    {"kocalcsg", "공성 경험치  계 산", {240, 24, 89, 41}},
    {"kocalcex", "캐시↔코돈   환산", {352, 24, 89, 41}},
    {"kocalccl", "연대기 경험치 계 산", {16, 88, 89, 41}},
    {"kocalclv", "승급 경험치  계 산", {128, 88, 89, 41}},
    {"kocalcti", "재생력 계산", {240, 88, 89, 41}},
    {"kocalcra", "내구 보호율  계 산", {352, 88, 89, 41}},
    {"intro", "제작자 소개", {368, 224, 81, 25}},
    {"kocalctm", "환수 부화시간 계 산", {16, 152, 89, 41}},
    {"kocalcsu", "강화 성공율  계 산", {128, 152, 89, 41}},
    {"kocalcps", "필살기 데미지 계 산", {240, 152, 89, 41}},
    {"kocalcmd", "마법 데미지  계 산", {352, 152, 89, 41}},
};

// Equal minimum and maximum sizes are what keep the user from resizing the window. geometry()
// leaves out the title bar and border, so the expected rectangle is the client area.
TEST_F(MainWindowTest, HasItsFixedFrameAndPlace) {
  EXPECT_EQ(main_->objectName(), "Kocalc");
  EXPECT_EQ(main_->windowTitle(), "코델 종합 계산기 for GUI by Nebrix (푸른돌@가람)");
  EXPECT_EQ(main_->geometry(), QRect(292, 404, 458, 257));
  EXPECT_EQ(main_->minimumSize(), main_->maximumSize());
  EXPECT_FALSE(main_->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(main_->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(main_->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(MainWindowTest, ShowsTheThirteenButtonsWithExactCaptions) {
  for (const ButtonCase& c : kButtons) {
    SCOPED_TRACE(c.name);
    auto* button = Find<WrappingPushButton>(*main_, c.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(button->geometry(), c.pixels);
    // The accessible name must be the whole caption with its double blanks, not the wrapped lines
    // that are painted.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.caption));
  }
  auto* label = Find<QLabel>(*main_, "Label1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Ver 0.2 (2008. 04. 04)");
  EXPECT_EQ(label->geometry(), QRect(16, 232, 161, 17));
}

TEST_F(MainWindowTest, LongCaptionsWrapOntoTwoLinesAtTheirBlanks) {
  const struct {
    const char* name;
    QStringList lines;
  } cases[] = {
      {"kocalcmi", {"천명 경험치", "계 산"}},
      {"kocalcsg", {"공성 경험치", "계 산"}},
      {"kocalcex", {"캐시↔코돈", "환산"}},
      {"kocalccl", {"연대기 경험치", "계 산"}},
      {"kocalclv", {"승급 경험치", "계 산"}},
      {"kocalcra", {"내구 보호율", "계 산"}},
      {"kocalctm", {"환수 부화시간", "계 산"}},
      {"kocalcsu", {"강화 성공율", "계 산"}},
      {"kocalcps", {"필살기 데미지", "계 산"}},
      {"kocalcmd", {"마법 데미지", "계 산"}},
      {"kocalcac", {"방어력 계산"}},
      {"intro", {"제작자 소개"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* button = Find<WrappingPushButton>(*main_, c.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->PaintedLines(), c.lines);
  }
}

// FocusSequence() returns the starting widget plus one entry per Tab, so 13 presses give 14 names
// and the last must be the first button again.
TEST_F(MainWindowTest, TabVisitsTheButtonsInOrder) {
  QStringList expected;
  for (const ButtonCase& c : kButtons) expected << c.name;
  expected << kButtons[0].name;  // and round again
  EXPECT_EQ(FocusSequence(*main_, 13), expected);
}

TEST_F(MainWindowTest, UnfinishedCalculatorsSayTheyAreUnderDevelopment) {
  for (const char* name : {"kocalclv", "kocalctm", "kocalcps", "kocalcmd"}) {
    SCOPED_TRACE(name);
    const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
    // The second press shows that the message comes back and that the first one left the button
    // usable.
    for (int press = 0; press < 2; ++press) {
      const ShownMessage shown = OnlyMessage([&] { Click(*main_, name); });
      EXPECT_EQ(shown.text, "개발중입니다.");
      EXPECT_EQ(shown.icon, QMessageBox::Information);
      EXPECT_EQ(shown.title, kProgramTitle);
      EXPECT_EQ(shown.buttons, QStringList{"확인"});
    }
    // Compared after settling, so that a window left behind by either press would show up as a
    // higher count.
    Settle();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
  }
}

// The width limit is inclusive: 66 pixels still hold "천명 경험치", 65 do not. At 65 the second line
// takes "경험치  계" (36 + 12 + 12 = 60), and "산" would bring it to 78. Blanks inside a line survive,
// double ones too; those at a break are dropped.
TEST(WrapAtBlanks, BreaksOnlyAtBlanksAndDropsThem) {
  // Em 12: a syllable is 12 pixels, a blank 6. "천명 경험치" is 66 pixels,
  // "천명 경험치  계" 90, the whole caption 108.
  const QString caption = QStringLiteral("천명 경험치  계 산");
  EXPECT_EQ(WrapAtBlanks(caption, 12, 85), (QStringList{"천명 경험치", "계 산"}));
  EXPECT_EQ(WrapAtBlanks(caption, 12, 66), (QStringList{"천명 경험치", "계 산"}));
  EXPECT_EQ(WrapAtBlanks(caption, 12, 65), (QStringList{"천명", "경험치  계", "산"}));
  EXPECT_EQ(WrapAtBlanks(caption, 12, 90), (QStringList{"천명 경험치  계", "산"}));
  EXPECT_EQ(WrapAtBlanks(caption, 12, 108), QStringList{caption});
  // A word wider than the button stands on its own line.
  EXPECT_EQ(WrapAtBlanks(caption, 12, 1), (QStringList{"천명", "경험치", "계", "산"}));
  EXPECT_EQ(WrapAtBlanks("Ver 0.2", 12, 24), (QStringList{"Ver", "0.2"}));
  // An empty caption gives one empty line rather than an empty list.
  EXPECT_EQ(WrapAtBlanks("", 12, 50), QStringList{""});
}

}  // namespace
}  // namespace kodelcalc

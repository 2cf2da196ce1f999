// Every window as Qt shows it, against the layout the user must see: frame,
// size, each control's place and text, the labels that name the inputs for
// screen readers, the tab order and the first focus, and where each window
// opens.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "expected_layouts.h"
#include "qt/text.h"
#include "qt/wrapping_button.h"
#include "test_printers.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

QString FromView(std::string_view text) { return FromUtf8(text); }

class LayoutTest : public MainWindowTest {
 protected:
  // The window `expected` describes, opened as a user opens it.
  QWidget* OpenWindow(const ExpectedWindow& expected) {
    if (expected.openedBy.empty()) return main_;
    return OpenFrom(*main_, expected.name);
  }
};

TEST_F(LayoutTest, EveryWindowShowsItsControlsInTheirPlaces) {
  for (const ExpectedWindow& expected : ExpectedWindows()) {
    SCOPED_TRACE(expected.name);
    QWidget* window = OpenWindow(expected);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), FromView(expected.name));
    EXPECT_EQ(window->windowTitle(), FromView(expected.title));
    EXPECT_EQ(window->size(), QSize(expected.width, expected.height));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size() +
                  window->findChildren<QRadioButton*>().size(),
              expected.controls.size());
    for (const ExpectedControl& control : expected.controls) {
      SCOPED_TRACE(control.name);
      auto* widget = Find<QWidget>(*window, std::string(control.name).c_str());
      if (widget == nullptr) continue;
      const QRect table(control.pixels.left, control.pixels.top, control.pixels.width,
                        control.pixels.height);
      // A box too low for its text in this font has grown round its place
      // (TextFitTest checks by how much); any other is the table's.
      if (widget->height() > table.height()) {
        EXPECT_EQ(widget->x(), table.x());
        EXPECT_EQ(widget->width(), table.width());
        EXPECT_TRUE(widget->geometry().contains(table));
      } else {
        EXPECT_EQ(widget->geometry(), table);
      }
      if (control.text != nullptr) {
        EXPECT_EQ(ShownText(*widget), QString::fromUtf8(control.text));
      }
      if (!control.namedBy.empty()) {
        auto* label = Find<QLabel>(*window, std::string(control.namedBy).c_str());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->buddy(), widget);
        // Screen readers name the input by its label, and Linux's report
        // the label as the input's relation.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        // An editable list carries the label's text as its accessible name,
        // which Windows reads in place of its changing text; Qt on Linux
        // reads its text.
        if (qobject_cast<QComboBox*>(widget) != nullptr) {
          EXPECT_EQ(widget->accessibleName(), label->text());
        } else {
          EXPECT_EQ(accessible->text(QAccessible::Name), label->text());
        }
        bool labelled = false;
        for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
          labelled = labelled || other->object() == label;
        }
        EXPECT_TRUE(labelled);
      }
    }
    if (!expected.openedBy.empty()) {
      window->close();
      Settle();
    }
  }
}

TEST_F(LayoutTest, FocusStartsOnTheFirstTabStopAndTabFollowsEachForm) {
  for (const ExpectedWindow& expected : ExpectedWindows()) {
    SCOPED_TRACE(expected.name);
    QWidget* window = OpenWindow(expected);
    ASSERT_NE(window, nullptr);
    QStringList focus;
    for (std::string_view name : expected.focus) focus << FromView(name);
    EXPECT_EQ(FocusSequence(*window, static_cast<int>(focus.size()) - 1), focus);
    if (!expected.openedBy.empty()) {
      window->close();
      Settle();
    }
  }
}

TEST_F(LayoutTest, ButtonCaptionsWrapAtTheirBlanksAndScreenReadersHearThemWhole) {
  const struct {
    const char* name;
    QStringList lines;
  } cases[] = {
      {"kocalcmi", {"천명 경험치", "계 산"}},   {"kocalcsg", {"공성 경험치", "계 산"}},
      {"kocalcex", {"캐시↔코돈", "환산"}},      {"kocalccl", {"연대기 경험치", "계 산"}},
      {"kocalclv", {"승급 경험치", "계 산"}},   {"kocalcra", {"내구 보호율", "계 산"}},
      {"kocalctm", {"환수 부화시간", "계 산"}}, {"kocalcsu", {"강화 성공율", "계 산"}},
      {"kocalcps", {"필살기 데미지", "계 산"}}, {"kocalcmd", {"마법 데미지", "계 산"}},
      {"kocalcac", {"방어력 계산"}},            {"intro", {"제작자 소개"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* button = Find<WrappingPushButton>(*main_, c.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->PaintedLines(), c.lines);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), button->text());
    EXPECT_FALSE(button->text().contains(u'\n'));
    EXPECT_FALSE(button->autoDefault());
    EXPECT_FALSE(button->isDefault());
  }
}

TEST_F(LayoutTest, WindowsOpenAtTheirPlacements) {
  EXPECT_EQ(main_->geometry(), QRect(292, 404, 458, 257));
  const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  for (const ExpectedWindow& expected : ExpectedWindows()) {
    if (expected.openedBy.empty() || expected.name == "kocl") continue;
    SCOPED_TRACE(expected.name);
    QWidget* window = OpenWindow(expected);
    ASSERT_NE(window, nullptr);
    EXPECT_LE((window->geometry().center() - screenCentre).manhattanLength(), 2);
    // Brought forward again, it keeps where the user moved it.
    window->move(window->pos() + QPoint(20, 10));
    const QRect moved = window->geometry();
    Click(*main_, std::string(expected.openedBy).c_str());
    EXPECT_EQ(window->geometry(), moved);
    EXPECT_EQ(CountOpen(std::string(expected.name).c_str()), 1);
  }
}

}  // namespace
}  // namespace kodelcalc

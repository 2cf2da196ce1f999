// Windows on small and scaled screens: the test program runs on the
// offscreen platform with the screens of one of tests/qt/screens/*.json
// (ctest registers these tests once per file). A window whose placement
// would leave part of it off its screen is moved just enough to lie inside;
// one that fits stays where its placement puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <string>

#include "expected_layouts.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// The main window's client area as its fixed placement puts it.
const QRect kMainPlacement(292, 404, 458, 257);

std::string Describe(const QRect& rect) {
  return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
         std::to_string(rect.width()) + "x" + std::to_string(rect.height());
}

// The available area of the screen that holds `window`.
QRect AreaOf(const QWidget& window) {
  const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
  EXPECT_NE(screen, nullptr) << "the window lies on no screen";
  return screen == nullptr ? QRect() : screen->availableGeometry();
}

using SmallScreen = MainWindowTest;

TEST_F(SmallScreen, TheMainWindowLiesInsideMovedJustEnough) {
  const QRect frame = main_->frameGeometry();
  const QRect area = AreaOf(*main_);
  SCOPED_TRACE("frame " + Describe(frame) + " in " + Describe(area));
  EXPECT_TRUE(area.contains(frame));
  EXPECT_EQ(main_->size(), kMainPlacement.size());

  // Each way, the frame stays where the placement put it if it fitted so,
  // and otherwise touches the edge it would have stuck out of.
  const QMargins margins(main_->geometry().left() - frame.left(),
                         main_->geometry().top() - frame.top(),
                         frame.right() - main_->geometry().right(),
                         frame.bottom() - main_->geometry().bottom());
  const QRect placed = kMainPlacement.marginsAdded(margins);
  if (placed.right() > area.right()) {
    EXPECT_EQ(frame.right(), area.right());
  } else {
    EXPECT_EQ(frame.left(), placed.left());
  }
  if (placed.bottom() > area.bottom()) {
    EXPECT_EQ(frame.bottom(), area.bottom());
  } else {
    EXPECT_EQ(frame.top(), placed.top());
  }
}

TEST_F(SmallScreen, EveryCalculatorAndTheAboutWindowLieInside) {
  for (const ExpectedWindow* expected : OpenedWindows()) {
    SCOPED_TRACE(expected->name);
    QWidget* window = OpenFrom(*main_, expected->name);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(AreaOf(*window).contains(window->frameGeometry()))
        << Describe(window->frameGeometry()) << " in " << Describe(AreaOf(*window));
  }
}

TEST_F(SmallScreen, AWindowTheUserMovesStaysWhereTheyPutIt) {
  const QRect area = AreaOf(*main_);
  const QPoint partlyOff = area.bottomRight() - QPoint(100, 60);
  main_->move(partlyOff);
  Settle();
  EXPECT_EQ(main_->pos(), partlyOff);
}

}  // namespace
}  // namespace kodelcalc

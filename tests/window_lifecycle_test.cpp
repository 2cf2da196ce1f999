// The main window's buttons and the lifecycle of every window, without a
// toolkit: one instance each, brought forward when open, defaults on
// reopening, and the end of the program with its last window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "expected_layouts.h"
#include "expected_messages.h"
#include "form_fakes.h"
#include "test_printers.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// Gives each test its own freshly started program on a fake desktop. Views are borrowed from
// desktop_, and a closed window's view must not be used after Settle.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.StartProgram();
    main_ = desktop_.ViewOf("Kocalc");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use main_
    // without checking it.
    ASSERT_NE(main_, nullptr);
  }

  // Clicks the main window's button that opens the window `name` and
  // gives that window, or null (and a failure).
  FakeView* Open(std::string_view name) {
    const std::string_view button = ExpectedWindowNamed(name).openedBy;
    main_->Click(button);
    FakeView* view = desktop_.ViewOf(name);
    EXPECT_NE(view, nullptr) << button << " opened no " << name;
    return view;
  }

  // Declared before desktop_, which is built from its services: members are constructed in this
  // order and destroyed in reverse.
  FixedServices fixed_;
  FakeDesktop desktop_{fixed_.services};
  FakeView* main_ = nullptr;
};

TEST_F(LifecycleTest, TheProgramStartsWithTheMainWindowAlone) {
  EXPECT_EQ(desktop_.OpenNames(), std::vector<std::string>{"Kocalc"});
  EXPECT_TRUE(main_->Messages().empty());
}

TEST_F(LifecycleTest, EachButtonOpensItsWindowOnceAndThenBringsItForward) {
  std::vector<std::string> open{"Kocalc"};
  for (const ExpectedWindow* window : OpenedWindows()) {
    SCOPED_TRACE(window->name);
    FakeView* view = Open(window->name);
    ASSERT_NE(view, nullptr);
    // Opening does not count as an activation; only the second click, on the button of an open
    // window, raises the count to 1.
    EXPECT_EQ(desktop_.Activations(window->name), 0);
    open.emplace_back(window->name);

    main_->Click(window->openedBy);
    // The same view pointer shows that the click created no new window.
    EXPECT_EQ(desktop_.ViewOf(window->name), view) << "a second instance";
    EXPECT_EQ(desktop_.Activations(window->name), 1);
  }
  // The names were gathered in table order, while OpenNames is compared in sorted order.
  std::sort(open.begin(), open.end());
  EXPECT_EQ(desktop_.OpenNames(), open);
  EXPECT_TRUE(main_->Messages().empty());
}

TEST_F(LifecycleTest, AnOpenWindowKeepsItsTextsAndListWhenBroughtForward) {
  FakeView* defense = Open("koac");
  ASSERT_NE(defense, nullptr);
  defense->Type("Text1", "50");
  defense->Click("Command1");
  main_->Click(ExpectedWindowNamed("koac").openedBy);
  EXPECT_EQ(defense->Text("Text1"), "50");
  EXPECT_EQ(defense->ListLines().size(), 2u);

  FakeView* protection = Open("kora");
  ASSERT_NE(protection, nullptr);
  protection->Pick("Combo1", "세시투구");
  main_->Click(ExpectedWindowNamed("kora").openedBy);  // no second load step: the lists hold each entry once
  EXPECT_EQ(protection->Entries("Combo1").size(), 5u);
  protection->Click("Command1");
  EXPECT_EQ(protection->Messages(), std::vector<Message>{expected::kNoRightHand});
}

TEST_F(LifecycleTest, UnfinishedCalculatorsSayTheyAreUnderDevelopment) {
  for (std::string_view button : UnfinishedButtons()) {
    SCOPED_TRACE(button);
    // The second press shows that the message comes every time. TakeMessages empties the list, so
    // each press is expected to leave exactly one.
    for (int press = 0; press < 2; ++press) {
      main_->Click(button);
      EXPECT_EQ(main_->TakeMessages(), std::vector<Message>{expected::kUnderDevelopment});
    }
    EXPECT_EQ(desktop_.OpenNames(), std::vector<std::string>{"Kocalc"});
  }
}

TEST_F(LifecycleTest, ClosingDestroysTheWindowAndReopeningStartsAfresh) {
  for (const ExpectedWindow* window : Calculators()) {
    SCOPED_TRACE(window->name);
    const std::string_view input = InputsOf(*window).front();  // changed before closing
    FakeView* view = Open(window->name);
    ASSERT_NE(view, nullptr);
    // A copy, since it is compared after the first view has been destroyed.
    const std::string defaultText = view->Text(input);
    view->Type(input, "1");
    view->Click("Command1");
    view->Click(CloseButtonOf(*window));
    // The closed window is no longer found by name, although its destruction is still pending.
    EXPECT_EQ(desktop_.ViewOf(window->name), nullptr);
    // Destroyed once the press is done, not inside its own handler.
    EXPECT_EQ(desktop_.PendingDestruction(), 1u);
    // Carries out the pending destruction, so view is dead from here on and the next round again
    // finds exactly one pending.
    desktop_.Settle();

    FakeView* reopened = Open(window->name);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Text(input), defaultText);
    EXPECT_TRUE(reopened->ListLines().empty());
    EXPECT_TRUE(reopened->Messages().empty());
  }
  // The main window and each reopened calculator stay open, so no close in the loop was that of
  // the last window.
  EXPECT_EQ(desktop_.Quits(), 0);
}

TEST_F(LifecycleTest, ReopenedListsHoldTheirEntriesOnceWithNothingPicked) {
  FakeView* enhancement = Open("kosu");
  ASSERT_NE(enhancement, nullptr);
  enhancement->Pick("Combo1", "장인");
  enhancement->Click("Command1");
  EXPECT_EQ(enhancement->ListLines().size(), 2u);
  enhancement->Click("Command2");
  desktop_.Settle();

  // The old pointer went with the window destroyed in Settle, so it is replaced by the new view.
  enhancement = Open("kosu");
  ASSERT_NE(enhancement, nullptr);
  EXPECT_EQ(enhancement->Entries("Combo1").size(), 10u);
  EXPECT_EQ(enhancement->Text("Combo1"), "선택");
  // Computing straight away must be refused for want of a level, which shows that the earlier pick
  // did not survive the reopening.
  enhancement->Click("Command1");
  EXPECT_EQ(enhancement->TakeMessages(), std::vector<Message>{expected::kNoLevel});
}

TEST_F(LifecycleTest, TheProgramEndsWhenItsLastWindowClosesWhicheverItIs) {
  FakeView* defense = Open("koac");
  ASSERT_NE(defense, nullptr);
  // The result is not needed here; Open itself reports a window that did not appear.
  Open("kointro");
  main_->Close();  // the main window's close box
  // Two windows are still open, so closing the main window does not end the program.
  EXPECT_EQ(desktop_.Quits(), 0);
  EXPECT_EQ(desktop_.OpenNames(), (std::vector<std::string>{"koac", "kointro"}));

  // The calculator still works on its own.
  defense->Click("Command1");
  EXPECT_EQ(defense->ListLines().size(), 2u);
  // FindOpen's result is dereferenced at once, which relies on the window being open, as the list
  // of names above has just confirmed.
  desktop_.Windows().CloseWindow(*desktop_.Windows().FindOpen("kointro"));  // its close box
  EXPECT_EQ(desktop_.Quits(), 0);
  defense->Click("Command2");
  // Of the three closes only this last one quits, and it does so once: the count goes from 0 to 1.
  EXPECT_EQ(desktop_.Quits(), 1);
  EXPECT_TRUE(desktop_.OpenNames().empty());
}

}  // namespace
}  // namespace kodelcalc

// Enter in a calculator window, without a toolkit: in a text box or a
// closed drop-down list it does what a click on "계산하기" does, once per
// press; in the list, on a button or in the main window it does nothing.
// Every calculator of the expected layouts, opened from its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "expected_layouts.h"
#include "form_fakes.h"
#include "test_printers.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;
using Lines = std::vector<std::string>;

// A calculator as its button on the main window opens it.
class OpenCalculator {
 public:
  OpenCalculator(const ExpectedWindow& window, const FixedServices& fixed)
      : desktop_(fixed.services) {
    desktop_.StartProgram();
    desktop_.ViewOf("Kocalc")->Click(window.openedBy);
    view_ = desktop_.ViewOf(window.name);
    EXPECT_NE(view_, nullptr) << window.openedBy << " opened no " << window.name;
  }

  FakeView& view() { return *view_; }
  explicit operator bool() const { return view_ != nullptr; }

  // Picks the first entry of each of its drop-down lists, which makes the
  // default press an accepted one.
  void PickFirstEntries(const ExpectedWindow& window) {
    for (std::string_view input : InputsOf(window)) {
      const std::vector<std::string> entries = view_->Entries(input);
      if (!entries.empty()) view_->Pick(input, entries.front());
    }
  }

 private:
  FakeDesktop desktop_;
  FakeView* view_ = nullptr;
};

// What one press showed: the lines it added and the messages.
struct Shown {
  Lines lines;
  std::vector<Message> messages;
  friend bool operator==(const Shown&, const Shown&) = default;
};

Shown TakeShown(FakeView& view) {
  return Shown{view.ListLines(), view.TakeMessages()};
}

void PrintTo(const Shown& shown, std::ostream* out) {
  *out << ::testing::PrintToString(shown.lines) << " and "
       << ::testing::PrintToString(shown.messages);
}

// A window is set up for one of two presses: with the first entry picked
// in each drop-down list, where a press is accepted, and with junk in the
// first input and nothing picked, where it is refused.
enum class Press { Accepted, Refused };

void Prepare(OpenCalculator& open, const ExpectedWindow& window, Press press) {
  if (press == Press::Accepted) {
    open.PickFirstEntries(window);
  } else {
    open.view().Type(InputsOf(window).front(), "abc");
  }
}

TEST(EnterKey, InAnyInputDoesWhatAClickOnComputeDoesOncePerPress) {
  FixedServices fixed;
  for (const ExpectedWindow* window : Calculators()) {
    for (const Press press : {Press::Accepted, Press::Refused}) {
      OpenCalculator clicked(*window, fixed);
      ASSERT_TRUE(clicked);
      Prepare(clicked, *window, press);
      clicked.view().Click("Command1");
      const Shown once = TakeShown(clicked.view());
      // The press shows lines or one message, as it is set up to.
      if (press == Press::Accepted) {
        ASSERT_FALSE(once.lines.empty()) << window->name << ": " << ::testing::PrintToString(once);
        ASSERT_TRUE(once.messages.empty()) << window->name;
      } else {
        ASSERT_TRUE(once.lines.empty()) << window->name;
        ASSERT_EQ(once.messages.size(), 1u) << window->name;
      }
      // After a second press: the lines twice over, the press's own message.
      Shown twice = once;
      twice.lines.insert(twice.lines.end(), once.lines.begin(), once.lines.end());

      for (std::string_view input : InputsOf(*window)) {
        SCOPED_TRACE(std::string(window->name) + " " + std::string(input) +
                     (press == Press::Accepted ? ", accepted" : ", refused"));
        OpenCalculator entered(*window, fixed);
        ASSERT_TRUE(entered);
        Prepare(entered, *window, press);
        entered.view().PressEnter(input);
        EXPECT_EQ(TakeShown(entered.view()), once);
        entered.view().PressEnter(input);
        EXPECT_EQ(TakeShown(entered.view()), twice);
      }
    }
  }
}

TEST(EnterKey, OnAnyOtherControlDoesNothing) {
  FixedServices fixed;
  for (const ExpectedWindow* window : Calculators()) {
    const std::vector<std::string_view> inputs = InputsOf(*window);
    OpenCalculator open(*window, fixed);
    ASSERT_TRUE(open);
    open.PickFirstEntries(*window);
    // The buttons, the list and the option buttons; labels too.
    for (const ExpectedControl& control : window->controls) {
      if (std::find(inputs.begin(), inputs.end(), control.name) != inputs.end()) continue;
      SCOPED_TRACE(std::string(window->name) + " " + std::string(control.name));
      open.view().PressEnter(control.name);
      EXPECT_EQ(TakeShown(open.view()), Shown{});
      EXPECT_FALSE(open.view().CloseRequested());
    }
  }
}

TEST(EnterKey, OnTheMainWindowsButtonsDoesNothing) {
  FixedServices fixed;
  FakeDesktop desktop(fixed.services);
  desktop.StartProgram();
  FakeView* main = desktop.ViewOf("Kocalc");
  ASSERT_NE(main, nullptr);
  for (std::string_view button : MainWindowButtons()) {
    SCOPED_TRACE(button);
    main->PressEnter(button);
    EXPECT_EQ(desktop.OpenNames(), std::vector<std::string>{"Kocalc"});
    EXPECT_EQ(main->Messages(), std::vector<Message>{});
  }
}

}  // namespace
}  // namespace kodelcalc

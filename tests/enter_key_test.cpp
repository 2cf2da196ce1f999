// Enter in a calculator window, without a toolkit: in a text box or a
// closed drop-down list it does what a click on "계산하기" does, once per
// press; in the list, on a button or in the main window it does nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "expected_messages.h"
#include "form_fakes.h"
#include "test_printers.h"
#include "ui/koac.h"
#include "ui/kocl.h"
#include "ui/koex.h"
#include "ui/komi.h"
#include "ui/kora.h"
#include "ui/kosg.h"
#include "ui/kosu.h"
#include "ui/koti.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;
using Lines = std::vector<std::string>;

struct Calculator {
  const char* name;
  std::unique_ptr<Form> (*make)(const SystemServices&);
  std::vector<const char*> boxes;  // text boxes and drop-down lists
  // Picks that make the default press accepted (the lists start unpicked).
  std::vector<std::pair<const char*, const char*>> picks;
  // A box and a text that make the press refused, with its message.
  const char* refusedBox;
  const char* refusedText;
  Message refusal;
};

template <typename Window>
std::unique_ptr<Form> Make(const SystemServices& services) {
  return std::make_unique<Window>(services);
}

const Calculator kCalculators[] = {
    {"koac", Make<koac>, {"Text1", "Text2"}, {}, "Text1", "abc", expected::kDefenseNotNumber},
    {"koti", Make<koti>, {"Text1", "Text2"}, {}, "Text2", "abc", expected::kRegenNotNumber},
    {"komi", Make<komi>, {"Text1", "Text2"}, {}, "Text1", "abc", expected::kPureHpNotNumber},
    {"kosg", Make<kosg>, {"Text1", "Text2", "Text3", "Text4"}, {}, "Text3", "0",
     expected::kIntervalZero},
    {"kocl", Make<kocl>, {"Text1", "Text2", "Text3"}, {}, "Text3", "abc",
     expected::kChronicleNotNumber},
    {"koex", Make<koex>, {"Text1", "Text2", "Text3"}, {}, "Text2", "abc",
     expected::kRatioNotNumber},
    {"kosu", Make<kosu>, {"Text1", "Combo1"}, {{"Combo1", "도제"}}, "Text1", "",
     expected::kNoTalent},
    {"kora", Make<kora>, {"Combo1", "Combo2", "Combo3"},
     {{"Combo1", "세시투구"}, {"Combo2", "강철패"}, {"Combo3", "구리패"}}, "Combo1", "강철투구",
     expected::kNoHelmet},
};

// A loaded window of `calculator` with its view.
struct OpenWindow {
  OpenWindow(const Calculator& calculator, const FixedServices& fixed)
      : form(calculator.make(fixed.services)), view(*form, fixed.separators) {
    form->Form_Load();
  }
  std::unique_ptr<Form> form;
  FakeView view;
};

TEST(EnterKey, InAnyBoxComputesOncePerPressAsAClickDoes) {
  FixedServices fixed;
  for (const Calculator& calculator : kCalculators) {
    for (const char* box : calculator.boxes) {
      SCOPED_TRACE(std::string(calculator.name) + " " + box);
      OpenWindow clicked(calculator, fixed);
      OpenWindow entered(calculator, fixed);
      for (const auto& [list, entry] : calculator.picks) {
        clicked.view.Pick(list, entry);
        entered.view.Pick(list, entry);
      }
      clicked.view.Click("Command1");
      const Lines once = clicked.view.ListLines();
      ASSERT_FALSE(once.empty());

      entered.view.PressEnter(box);
      EXPECT_EQ(entered.view.ListLines(), once);
      entered.view.PressEnter(box);
      Lines twice = once;
      twice.insert(twice.end(), once.begin(), once.end());
      EXPECT_EQ(entered.view.ListLines(), twice);
      EXPECT_EQ(entered.view.Messages(), std::vector<Message>{});
    }
  }
}

TEST(EnterKey, ARefusedInputShowsExactlyOneMessagePerPressAndNoLines) {
  FixedServices fixed;
  for (const Calculator& calculator : kCalculators) {
    for (const char* box : calculator.boxes) {
      SCOPED_TRACE(std::string(calculator.name) + " " + box);
      OpenWindow window(calculator, fixed);
      window.view.Type(calculator.refusedBox, calculator.refusedText);
      window.view.PressEnter(box);
      EXPECT_EQ(window.view.TakeMessages(), std::vector<Message>{calculator.refusal});
      window.view.PressEnter(box);
      EXPECT_EQ(window.view.TakeMessages(), std::vector<Message>{calculator.refusal});
      EXPECT_EQ(window.view.ListLines(), Lines{});
    }
  }
}

TEST(EnterKey, InTheListOrOnAButtonDoesNothing) {
  FixedServices fixed;
  for (const Calculator& calculator : kCalculators) {
    SCOPED_TRACE(calculator.name);
    OpenWindow window(calculator, fixed);
    for (const auto& [list, entry] : calculator.picks) window.view.Pick(list, entry);
    for (const char* control : {"List1", "Command1", "Command2"}) {
      SCOPED_TRACE(control);
      window.view.PressEnter(control);
      EXPECT_EQ(window.view.ListLines(), Lines{});
      EXPECT_EQ(window.view.Messages(), std::vector<Message>{});
      EXPECT_FALSE(window.view.CloseRequested());
    }
  }
}

TEST(EnterKey, OnTheMainWindowsButtonsDoesNothing) {
  FixedServices fixed;
  FakeDesktop desktop(fixed.services);
  desktop.StartProgram();
  FakeView* main = desktop.ViewOf("Kocalc");
  ASSERT_NE(main, nullptr);
  for (const char* button : {"kocalcac", "kocalclv", "intro"}) {
    SCOPED_TRACE(button);
    main->PressEnter(button);
    EXPECT_EQ(desktop.OpenNames(), std::vector<std::string>{"Kocalc"});
    EXPECT_EQ(main->Messages(), std::vector<Message>{});
  }
}

}  // namespace
}  // namespace kodelcalc

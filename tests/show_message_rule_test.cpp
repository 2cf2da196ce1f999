// The rule that makes a message box the same on the desktop and in a page:
// every handler shows its message last. The fake view that the window
// tests use holds the windows to it, so a handler that breaks it fails
// them; here, handlers that break it and handlers that keep it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "form_fakes.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

const Message kMessage{"확인해 주세요.", MessageKind::Information};

class Careless : public Form {
 public:
  static const FormDescription kForm;
  explicit Careless(const SystemServices& services) : Form(kForm, services) {}

  void ReadAfter() {
    View().ShowMessage(kMessage);
    read = View().Text("Text1");
  }
  void AppendAfter() {
    View().ShowMessage(kMessage);
    const std::string line = "늦은 줄";
    View().AppendLines("List1", std::span(&line, 1));
  }
  void TwoMessages() {
    View().ShowMessage(kMessage);
    View().ShowMessage(kMessage);
  }
  void CloseAfter() {
    View().ShowMessage(kMessage);
    View().Close();
  }
  void MessageLast() {
    read = View().Text("Text1");
    View().ShowMessage(Message{"입력: " + read, MessageKind::Information});
  }
  void EnterPressed(const Control&) override { ReadAfter(); }

  std::string read;
};

using enum ControlKind;
const Control kControls[] = {
    {TextBox, "Text1", "10", {}, 0},
    {Button, "Command1", "", {}, 1, {}, On(&Careless::ReadAfter)},
    {Button, "Command2", "", {}, 2, {}, On(&Careless::AppendAfter)},
    {Button, "Command3", "", {}, 3, {}, On(&Careless::TwoMessages)},
    {Button, "Command4", "", {}, 4, {}, On(&Careless::CloseAfter)},
    {Button, "Command5", "", {}, 5, {}, On(&Careless::MessageLast)},
    {ListBox, "List1", "", {}, 6},
};
const FormDescription Careless::kForm{"careless", "careless", {}, Placement::SystemDefault,
                                      kControls};

// The failures that `action` adds to the test, which they do not fail.
std::vector<std::string> FailuresOf(const std::function<void()>& action) {
  ::testing::TestPartResultArray results;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    action();
  }
  std::vector<std::string> failures;
  for (int i = 0; i < results.size(); ++i) failures.emplace_back(results.GetTestPartResult(i).message());
  return failures;
}

class ShowMessageRule : public ::testing::Test {
 protected:
  FixedServices fixed_;
  Careless form_{fixed_.services};
  FakeView view_{form_, fixed_.separators};
};

TEST_F(ShowMessageRule, AViewCallAfterTheMessageOfTheSameHandlerFailsTheTest) {
  const struct {
    const char* button;
    const char* call;
  } cases[] = {
      {"Command1", "calls Text(Text1) after ShowMessage"},
      {"Command2", "calls AppendLines(List1) after ShowMessage"},
      {"Command3", "calls ShowMessage(확인해 주세요.) after ShowMessage"},
      {"Command4", "calls Close() after ShowMessage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    const std::vector<std::string> failures = FailuresOf([&] { view_.Click(c.button); });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures.front().find(std::string("careless ") + c.call), std::string::npos)
        << failures.front();
  }
  // Enter runs a handler too.
  EXPECT_EQ(FailuresOf([&] { view_.PressEnter("Text1"); }).size(), 1u);
}

TEST_F(ShowMessageRule, AHandlerThatShowsItsMessageLastPasses) {
  EXPECT_EQ(FailuresOf([&] { view_.Click("Command5"); }), std::vector<std::string>{});
  // The next handler starts afresh, and the test reads what it likes.
  EXPECT_EQ(FailuresOf([&] {
              view_.Click("Command5");
              EXPECT_EQ(view_.Text("Text1"), "10");
              EXPECT_TRUE(view_.ListLines().empty());
            }),
            std::vector<std::string>{});
  EXPECT_EQ(view_.TakeMessages(), (std::vector<Message>{{"입력: 10", MessageKind::Information},
                                                         {"입력: 10", MessageKind::Information}}));
}

}  // namespace
}  // namespace kodelcalc

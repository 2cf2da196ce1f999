/*
 * Runs the program's real windows once from end to end: opens koac from the main window, computes
 * with its default inputs, then types an amount the form refuses and checks the message box.
 */
#include <gtest/gtest.h>

#include "expected_messages.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

TEST(Win32Smoke, OpensComputesAndRefuses) {
  Win32Program program;
  ASSERT_NE(OpenFromMain(program, "koac"), nullptr);
  HWND compute = program.Control("koac", "Command1");
  ClickOn(program, compute);
  EXPECT_EQ(ListLines(program.Control("koac", "List1")),
            (std::vector<std::string>{"데미지 감소율 : 72.4375%", "실제 데미지 : 275,625"}));
  TypeOver(program, program.Control("koac", "Text2"), "2억");
  // The box runs its own message loop inside this click, so the click must happen while OnlyBox's
  // timer is there to answer it.
  const ShownBox box = OnlyBox(program, [&] { ClickOn(program, compute); });
  EXPECT_EQ(box.text, expected::kDamageNotNumber.text);
  EXPECT_EQ(box.kind, MessageKind::Information);
  EXPECT_FALSE(box.unknownIcon);
  EXPECT_EQ(box.title, expected::kMessageTitle);
  EXPECT_EQ(box.owner, program.Window("koac")->Handle());
}

}  // namespace
}  // namespace kodelcalc

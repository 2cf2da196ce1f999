// The run set up in the Korean locale (KODELCALC_WINE_LOCALE=ko_KR.UTF-8) is
// one: Windows there has the Korean code page 949, Korean separators and
// its own Korean texts, as a Korean player's Windows has.
// In other runs there is nothing to check here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "expected_layouts.h"
#include "expected_messages.h"
#include "win32/text.h"
#include "win32/system_services.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

class KoreanLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* locale = std::getenv("KODELCALC_WINE_LOCALE");
    if (locale == nullptr || std::string_view(locale) != "ko_KR.UTF-8") {
      GTEST_SKIP() << "not the run in the Korean locale";
    }
  }
};

TEST_F(KoreanLocaleTest, WindowsHasTheKoreanCodePageAndSeparators) {
  EXPECT_EQ(GetACP(), 949u);
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
  EXPECT_EQ(Narrow(name), "ko-KR");
  const NumberSeparators separators = UserSeparators();
  EXPECT_EQ(separators.decimal, ".");
  EXPECT_EQ(separators.grouping, ",");
}

TEST_F(KoreanLocaleTest, AMessageBoxIsAnsweredWithItsKoreanButton) {
  Win32Program program;
  // The box of a calculator still under development, or else a refusal.
  const std::vector<std::string_view> unfinished = UnfinishedButtons();
  Message expected = expected::kUnderDevelopment;
  std::function<void()> raise = [&] {
    ClickOn(program, program.Control("Kocalc", unfinished.front()));
  };
  if (unfinished.empty()) {
    ASSERT_NE(OpenFromMain(program, "koac"), nullptr);
    TypeOver(program, program.Control("koac", "Text2"), "abc");
    expected = expected::kDamageNotNumber;
    raise = [&] { ClickOn(program, program.Control("koac", "Command1")); };
  }
  const ShownBox box = OnlyBox(program, raise);
  EXPECT_EQ(box.text, expected.text);
  EXPECT_EQ(box.buttons, std::vector<std::string>{"확인"});
}

}  // namespace
}  // namespace kodelcalc

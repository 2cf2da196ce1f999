// What kodelcalc.exe takes from Windows: the locale's separators and its
// date and time forms, for the locale asked.
#include <gtest/gtest.h>

#include "test_printers.h"
#include "win32/system_services.h"

namespace kodelcalc {
namespace {

TEST(Win32Services, SeparatorsAreTheLocales) {
  const NumberSeparators korean = UserSeparators(L"ko-KR");
  EXPECT_EQ(korean.decimal, ".");
  EXPECT_EQ(korean.grouping, ",");
  const NumberSeparators german = UserSeparators(L"de-DE");
  EXPECT_EQ(german.decimal, ",");
  EXPECT_EQ(german.grouping, ".");
}

TEST(Win32Services, TheMomentIsInTheShortDateAndLongTimeForms) {
  SYSTEMTIME moment = {};
  moment.wYear = 2008;
  moment.wMonth = 4;
  moment.wDay = 4;
  moment.wHour = 15;
  moment.wMinute = 4;
  moment.wSecond = 5;
  const SaveMoment texts = MomentTexts(moment, L"en-US");
  EXPECT_EQ(texts.date, "4/4/2008");
  EXPECT_EQ(texts.time, "3:04:05 PM");
}

}  // namespace
}  // namespace kodelcalc

// What kodelcalc.exe takes from Windows: the locale's separators and its
// date and time forms, for the locale asked; the folder of the result file.
#include <gtest/gtest.h>

#include <filesystem>

#include "temporary_folder.h"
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

// The working folder as the program started in it, held as an absolute
// path, so that a failed save names it.
TEST(Win32Services, ResultFolderIsTheWorkingFolderAtStart) {
  const std::filesystem::path working = std::filesystem::current_path();
  const testing::TemporaryFolder started;
  std::filesystem::current_path(started.path());
  const std::filesystem::path expected = std::filesystem::current_path();
  const SystemServices services = Win32SystemServices();
  std::filesystem::current_path(working);
  EXPECT_EQ(services.resultFolder.path(), expected);
  EXPECT_TRUE(services.resultFolder.path().is_absolute());
}

}  // namespace
}  // namespace kodelcalc

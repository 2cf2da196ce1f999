// What the Qt program takes from the system for the result file: the
// folder it saves in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "expected_messages.h"
#include "qt/system_services.h"
#include "report/result_file_writer.h"
#include "test_printers.h"

namespace kodelcalc {
namespace {

// The working folder as the program started in it, held as an absolute
// path: once that folder is removed, a save names it rather than ".".
TEST(QtSystemServices, ResultFolderIsTheWorkingFolderAtStart) {
  const std::filesystem::path working = std::filesystem::current_path();
  const std::filesystem::path started = std::filesystem::canonical(
      std::filesystem::temp_directory_path()) / ("kodelcalc-start-" + std::to_string(getpid()));
  ASSERT_TRUE(std::filesystem::create_directory(started));
  std::filesystem::current_path(started);
  const SystemServices services = QtSystemServices();
  std::filesystem::remove(started);
  const ResultFileWriter writer(
      services.resultFolder, [] { return SaveMoment{"2008-04-04", "오후 3:04:05"}; },
      NumberSeparators{".", ","});
  const Message message = writer.SaveResults("천명 경험치 계산 결과 (", {}, {"결과"});
  std::filesystem::current_path(working);
  EXPECT_EQ(message, expected::NotSavedIn(expected::kFolderMissing, started));
}

// A working folder whose name is longer than a first guess of its length.
TEST(QtSystemServices, ResultFolderIsALongWorkingFolderWhole) {
  const std::filesystem::path working = std::filesystem::current_path();
  const std::filesystem::path top = std::filesystem::canonical(
      std::filesystem::temp_directory_path()) / ("kodelcalc-long-" + std::to_string(getpid()));
  const std::filesystem::path started =
      top / std::string(120, 'a') / std::string(120, 'b') / std::string(120, 'c');
  ASSERT_TRUE(std::filesystem::create_directories(started));
  std::filesystem::current_path(started);
  const SystemServices services = QtSystemServices();
  std::filesystem::current_path(working);
  std::filesystem::remove_all(top);
  EXPECT_EQ(services.resultFolder, started);
}

}  // namespace
}  // namespace kodelcalc

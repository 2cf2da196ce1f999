// What the Qt program takes from the system for the result file: the
// folder it saves in, the working folder as it found it at start.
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

// Starts the Qt program's services in `folder`, as the program takes them
// at start, and goes back to the working folder of the test.
SystemServices ServicesStartedIn(const std::filesystem::path& folder) {
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  SystemServices services = QtSystemServices();
  std::filesystem::current_path(working);
  return services;
}

Message Save(const SystemServices& services) {
  const ResultFileWriter writer(
      services.resultFolder, [] { return SaveMoment{"2008-04-04", "오후 3:04:05"}; },
      NumberSeparators{".", ","});
  return writer.SaveResults("천명 경험치 계산 결과 (", {}, {"결과"});
}

std::filesystem::path NewFolder(const std::string& stem) {
  const std::filesystem::path folder =
      std::filesystem::canonical(std::filesystem::temp_directory_path()) /
      (stem + std::to_string(getpid()));
  EXPECT_TRUE(std::filesystem::create_directory(folder));
  return folder;
}

// The folder the program started in is the one it saves into, under the
// name it has now.
TEST(QtSystemServices, SavesGoIntoTheWorkingFolderAtStartOnceItIsRenamed) {
  const std::filesystem::path started = NewFolder("kodelcalc-start-");
  const SystemServices services = ServicesStartedIn(started);
  const std::filesystem::path renamed = started.string() + "-renamed";
  std::filesystem::rename(started, renamed);
  const Message message = Save(services);
  const bool saved = std::filesystem::exists(renamed / std::filesystem::path(kResultFileName));
  std::filesystem::remove_all(renamed);
  EXPECT_EQ(message, expected::kSaved);
  EXPECT_TRUE(saved);
  EXPECT_FALSE(std::filesystem::exists(started));
}

// A failed save names the folder by the path it had, marked as removed,
// whether it went before the program started or after.
TEST(QtSystemServices, AFailedSaveNamesARemovedWorkingFolderAsRemoved) {
  for (const bool beforeStart : {true, false}) {
    SCOPED_TRACE(beforeStart ? "removed before the start" : "removed after the start");
    const std::filesystem::path started = NewFolder("kodelcalc-removed-");
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(started);
    if (beforeStart) std::filesystem::remove(started);
    const SystemServices services = QtSystemServices();
    std::filesystem::current_path(working);
    std::filesystem::remove(started);
    EXPECT_EQ(Save(services), expected::NotSavedIn(expected::kFolderMissing,
                                                   started.string() + " (삭제됨)"));
  }
}

// A working folder whose name is longer than a first guess of its length.
TEST(QtSystemServices, ResultFolderIsALongWorkingFolderWhole) {
  const std::filesystem::path top = NewFolder("kodelcalc-long-");
  const std::filesystem::path started =
      top / std::string(120, 'a') / std::string(120, 'b') / std::string(120, 'c');
  ASSERT_TRUE(std::filesystem::create_directories(started));
  const SystemServices services = ServicesStartedIn(started);
  std::filesystem::remove_all(top);
  EXPECT_EQ(services.resultFolder.path(), started);
}

// Deeper than the longest path the system takes: the save goes in by the
// folder itself, never by its path.
TEST(QtSystemServices, SavesGoIntoAWorkingFolderDeeperThanThePathLimit) {
  const std::filesystem::path top = NewFolder("kodelcalc-deep-");
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::current_path(top);
  for (int depth = 0; depth < 25; ++depth) {  // 25 × 201 bytes, above 4,096
    std::filesystem::create_directory(std::string(200, 'd'));
    std::filesystem::current_path(std::string(200, 'd'));
  }
  const SystemServices services = QtSystemServices();
  const Message message = Save(services);
  const bool saved = std::filesystem::exists(std::filesystem::path(kResultFileName));
  std::filesystem::current_path(working);
  std::filesystem::remove_all(top);
  EXPECT_EQ(message, expected::kSaved);
  EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace kodelcalc

#include "report/file_replacement.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <string>
#include <vector>

#include "temporary_folder.h"

namespace kodelcalc {
namespace {

using testing::FileBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

const std::filesystem::path kName(u8"결과저장.txt");

TEST(ReplaceFileContent, CreatesAMissingFile) {
  TemporaryFolder folder;
  ASSERT_TRUE(ReplaceFileContent(folder.path() / kName, "first\r\n"));
  EXPECT_EQ(FileBytes(folder.path() / kName), "first\r\n");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

TEST(ReplaceFileContent, ReplacesTheWholeContent) {
  TemporaryFolder folder;
  WriteBytes(folder.path() / kName, std::string(1000, 'x'));
  ASSERT_TRUE(ReplaceFileContent(folder.path() / kName, std::string("a\0b", 3)));
  EXPECT_EQ(FileBytes(folder.path() / kName), std::string("a\0b", 3));
  ASSERT_TRUE(ReplaceFileContent(folder.path() / kName, ""));
  EXPECT_EQ(FileBytes(folder.path() / kName), "");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

TEST(ReplaceFileContent, FailsWhereNoFileCanBe) {
  TemporaryFolder folder;
  WriteBytes(folder.path() / "plain", "not a folder");
  EXPECT_FALSE(ReplaceFileContent(folder.path() / "plain" / kName, "new"));
  EXPECT_FALSE(ReplaceFileContent(folder.path() / "missing" / kName, "new"));
  EXPECT_EQ(FileBytes(folder.path() / "plain"), "not a folder");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"plain"});
}

TEST(ReplaceFileContent, KeepsAFolderThatHasTheFilesName) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder.path() / kName);
  EXPECT_FALSE(ReplaceFileContent(folder.path() / kName, "new"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / kName));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

TEST(ReplaceFileContent, KeepsAReadOnlyFile) {
#ifndef _WIN32
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
#endif
  TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / kName;
  WriteBytes(file, "kept");
  // On Windows, the file's read-only attribute.
  using std::filesystem::perms;
  std::filesystem::permissions(
      file, perms::owner_read | perms::group_read | perms::others_read);
  EXPECT_FALSE(ReplaceFileContent(file, "new"));
  EXPECT_EQ(FileBytes(file), "kept");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
  // Windows removes no read-only file with its folder.
  std::filesystem::permissions(file, perms::owner_write,
                               std::filesystem::perm_options::add);
}

#ifndef _WIN32
// A write that stops half-way, as on a full disk: the process may write
// files of at most 64 bytes while the guard lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Past the limit write() fails with EFBIG instead of ending the process.
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }
  bool active() const { return active_; }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
  bool active_ = false;
};

TEST(ReplaceFileContent, WriteFailingHalfWayKeepsTheEarlierFile) {
  TemporaryFolder folder;
  const std::string earlier = "earlier results\r\n";
  WriteBytes(folder.path() / kName, earlier);
  bool replaced = true;
  {
    const FileSizeLimit limit(64);
    ASSERT_TRUE(limit.active());
    replaced = ReplaceFileContent(folder.path() / kName, std::string(200, 'n'));
  }
  EXPECT_FALSE(replaced);
  EXPECT_EQ(FileBytes(folder.path() / kName), earlier);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

TEST(ReplaceFileContent, FailsInAFolderWithoutWriteAccess) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  TemporaryFolder folder;
  WriteBytes(folder.path() / kName, "kept");
  ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
  EXPECT_FALSE(ReplaceFileContent(folder.path() / kName, "new"));
  chmod(folder.path().c_str(), 0755);
  EXPECT_EQ(FileBytes(folder.path() / kName), "kept");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}
#endif  // A full disk and folder permissions have no Windows test here.

// A temporary file name of a save by the process `id`, in UTF-8, as
// TemporaryFolder::Entries lists it.
std::string TemporaryOf(unsigned long id) {
  return ".결과저장.txt." + std::to_string(id) + ".0.tmp";
}

// The path of the UTF-8 name `name` in `folder`, whatever the system's code
// page.
std::filesystem::path In(const TemporaryFolder& folder, const std::string& name) {
  return folder.path() / std::u8string(name.begin(), name.end());
}

#ifdef _WIN32
unsigned long OwnProcessId() { return GetCurrentProcessId(); }
#else
unsigned long OwnProcessId() { return static_cast<unsigned long>(getpid()); }
#endif

TEST(ReplaceFileContent, RemovesTemporaryFilesThatKilledSavesLeft) {
  TemporaryFolder folder;
  WriteBytes(folder.path() / kName, "earlier");
  // No process has this id: Linux gives ids below 2^22, Windows small ones.
  const std::string ended = TemporaryOf(1073741820ul);
  const std::string ownId = TemporaryOf(OwnProcessId());  // an earlier process's
  const std::vector<std::string> others{".other.txt.1.0.tmp", ".결과저장.txt.x.0.tmp"};
  for (const std::string& name : {ended, ownId, others[0], others[1]}) {
    WriteBytes(In(folder, name), "left");
  }
  ASSERT_TRUE(ReplaceFileContent(folder.path() / kName, "new"));
  EXPECT_EQ(FileBytes(folder.path() / kName), "new");
  std::vector<std::string> kept = others;
  kept.push_back("결과저장.txt");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(folder.Entries(), kept);
}

#ifndef _WIN32
// The id of a process that has ended.
pid_t EndedProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

TEST(ReplaceFileContent, KeepsTheTemporaryFileOfASaveStillRunning) {
  TemporaryFolder folder;
  const std::string ended = TemporaryOf(static_cast<unsigned long>(EndedProcessId()));
  const std::string running = TemporaryOf(static_cast<unsigned long>(getppid()));
  WriteBytes(In(folder, ended), "left");
  WriteBytes(In(folder, running), "being written");
  ASSERT_TRUE(ReplaceFileContent(folder.path() / kName, "new"));
  std::vector<std::string> kept{running, "결과저장.txt"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(folder.Entries(), kept);
  EXPECT_EQ(FileBytes(In(folder, running)), "being written");
}
#endif

}  // namespace
}  // namespace kodelcalc

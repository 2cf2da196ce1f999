#include "report/file_replacement.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "temporary_folder.h"

namespace kodelcalc {

static void PrintTo(ReplaceOutcome outcome, std::ostream* out) {
  static const char* const kNames[] = {
      "Replaced",         "NoWriteAccess", "DiskFull",     "FolderHasTheName",
      "FolderMissing",    "FileInUse",     "InputOutputError", "TooManyLinks",
      "NameTooLong",      "FileTooLarge",  "OtherFailure"};
  static_assert(std::size(kNames) == static_cast<std::size_t>(ReplaceOutcome::OtherFailure) + 1);
  *out << kNames[static_cast<int>(outcome)];
}

namespace {

using testing::FileBytes;
#ifndef _WIN32
using testing::FileSizeLimit;
#endif
using testing::TemporaryFolder;
using testing::WriteBytes;

const std::filesystem::path kName(u8"결과저장.txt");

TEST(ReplaceFileContent, CreatesAMissingFile) {
  TemporaryFolder folder;
  ASSERT_EQ(ReplaceFileContent(folder.path() / kName, "first\r\n"), ReplaceOutcome::Replaced);
  EXPECT_EQ(FileBytes(folder.path() / kName), "first\r\n");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

TEST(ReplaceFileContent, ReplacesTheWholeContent) {
  TemporaryFolder folder;
  WriteBytes(folder.path() / kName, std::string(1000, 'x'));
  ASSERT_EQ(ReplaceFileContent(folder.path() / kName, std::string("a\0b", 3)),
            ReplaceOutcome::Replaced);
  EXPECT_EQ(FileBytes(folder.path() / kName), std::string("a\0b", 3));
  ASSERT_EQ(ReplaceFileContent(folder.path() / kName, ""), ReplaceOutcome::Replaced);
  EXPECT_EQ(FileBytes(folder.path() / kName), "");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

TEST(ReplaceFileContent, FailsWhereNoFileCanBe) {
  TemporaryFolder folder;
  WriteBytes(folder.path() / "plain", "not a folder");
  EXPECT_EQ(ReplaceFileContent(folder.path() / "plain" / kName, "new"),
            ReplaceOutcome::FolderMissing);
  EXPECT_EQ(ReplaceFileContent(folder.path() / "missing" / kName, "new"),
            ReplaceOutcome::FolderMissing);
  EXPECT_EQ(FileBytes(folder.path() / "plain"), "not a folder");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"plain"});
}

TEST(ReplaceFileContent, KeepsAFolderThatHasTheFilesName) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder.path() / kName);
  EXPECT_EQ(ReplaceFileContent(folder.path() / kName, "new"), ReplaceOutcome::FolderHasTheName);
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
  EXPECT_EQ(ReplaceFileContent(file, "new"), ReplaceOutcome::NoWriteAccess);
  EXPECT_EQ(FileBytes(file), "kept");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
  // Windows removes no read-only file with its folder.
  std::filesystem::permissions(file, perms::owner_write,
                               std::filesystem::perm_options::add);
}

// The number of names of a file, which std::filesystem cannot tell on
// Windows.
unsigned long LinkCount(const std::filesystem::path& file) {
#ifdef _WIN32
  const HANDLE handle = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(handle, &information);
  CloseHandle(handle);
  return known ? information.nNumberOfLinks : 0;
#else
  return static_cast<unsigned long>(std::filesystem::hard_link_count(file));
#endif
}

// Two names of one file, "결과저장.txt" and "다른 이름.txt" (another name).
class HardLinkedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(file_, "earlier results\r\n");
    std::error_code error;
    std::filesystem::create_hard_link(file_, other_, error);
    if (error) GTEST_SKIP() << "no hard links here: " << error.message();
  }

  // The two names hold `bytes`, still as one file, and nothing else is in
  // the folder.
  void ExpectBothNamesHold(const std::string& bytes) const {
    EXPECT_EQ(FileBytes(file_), bytes);
    EXPECT_EQ(FileBytes(other_), bytes);
    EXPECT_EQ(LinkCount(file_), 2u);
    EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"결과저장.txt", "다른 이름.txt"}));
  }

  TemporaryFolder folder_;
  const std::filesystem::path file_ = folder_.path() / kName;
  const std::filesystem::path other_ = folder_.path() / std::filesystem::path(u8"다른 이름.txt");
};

TEST_F(HardLinkedFile, EveryNameShowsTheNewContent) {
  ASSERT_EQ(ReplaceFileContent(file_, "new results\r\n"), ReplaceOutcome::Replaced);
  ExpectBothNamesHold("new results\r\n");
  ASSERT_EQ(ReplaceFileContent(other_, "x"), ReplaceOutcome::Replaced);
  ExpectBothNamesHold("x");
}

#ifndef _WIN32
TEST(ReplaceFileContent, WriteFailingHalfWayKeepsTheEarlierFile) {
  TemporaryFolder folder;
  const std::string earlier = "earlier results\r\n";
  WriteBytes(folder.path() / kName, earlier);
  ReplaceOutcome outcome = ReplaceOutcome::Replaced;
  {
    const FileSizeLimit limit(64);
    ASSERT_TRUE(limit.active());
    outcome = ReplaceFileContent(folder.path() / kName, std::string(200, 'n'));
  }
  EXPECT_EQ(outcome, ReplaceOutcome::OtherFailure);
  EXPECT_EQ(FileBytes(folder.path() / kName), earlier);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

TEST_F(HardLinkedFile, WriteFailingHalfWayPutsTheOldContentBack) {
  ReplaceOutcome outcome = ReplaceOutcome::Replaced;
  {
    const FileSizeLimit limit(64);
    ASSERT_TRUE(limit.active());
    outcome = ReplaceFileContent(file_, std::string(200, 'n'));
  }
  EXPECT_EQ(outcome, ReplaceOutcome::OtherFailure);
  ExpectBothNamesHold("earlier results\r\n");
}

// A save that was killed while it rewrote the file in place left the old
// content in a copy beside it; the next save puts it back before its own
// write, so that a failing write leaves the old file.
TEST_F(HardLinkedFile, PutsBackTheCopyThatAKilledSaveLeft) {
  // No process has this id: Linux gives ids below 2^22.
  const std::filesystem::path copy =
      folder_.path() / std::filesystem::path(u8".결과저장.txt.1073741820.0.bak");
  WriteBytes(copy, "earlier results\r\n");
  WriteBytes(file_, "half-written new");
  ReplaceOutcome outcome = ReplaceOutcome::Replaced;
  {
    const FileSizeLimit limit(64);
    ASSERT_TRUE(limit.active());
    outcome = ReplaceFileContent(file_, std::string(200, 'n'));
  }
  EXPECT_EQ(outcome, ReplaceOutcome::OtherFailure);
  ExpectBothNamesHold("earlier results\r\n");
}

// Folder and file as a test makes them: the link 결과저장.txt in "here",
// and in "elsewhere" the file real.txt, the folder sub and the relative
// link chain -> real.txt.
class SymbolicLink : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.path() / "here");
    std::filesystem::create_directories(folder_.path() / "elsewhere" / "sub");
    WriteBytes(folder_.path() / "elsewhere" / "real.txt", "earlier");
    std::filesystem::create_symlink("real.txt", folder_.path() / "elsewhere" / "chain");
  }

  TemporaryFolder folder_;
  const std::filesystem::path link_ = folder_.path() / "here" / kName;
};

TEST_F(SymbolicLink, IsFollowedToTheFileItNames) {
  const struct {
    const char* name;
    std::filesystem::path link;  // relative to here/, or absolute
    ReplaceOutcome outcome;
    std::string written;  // the file that then holds the new bytes
  } cases[] = {
      {"absolute link", folder_.path() / "elsewhere" / "real.txt", ReplaceOutcome::Replaced,
       "elsewhere/real.txt"},
      {"relative link", "../elsewhere/real.txt", ReplaceOutcome::Replaced, "elsewhere/real.txt"},
      // The second link is read from its own folder, elsewhere/.
      {"chain of links", "../elsewhere/chain", ReplaceOutcome::Replaced, "elsewhere/real.txt"},
      {"dangling link", "../elsewhere/new.txt", ReplaceOutcome::Replaced, "elsewhere/new.txt"},
      {"link to a folder", "../elsewhere/sub", ReplaceOutcome::FolderHasTheName, ""},
      {"link into a missing folder", "../elsewhere/gone/new.txt", ReplaceOutcome::FolderMissing,
       ""},
      {"link to itself", kName, ReplaceOutcome::TooManyLinks, ""},
      {"link to a name above the system's limit", std::string(258, 'n'),
       ReplaceOutcome::NameTooLong, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(link_);
    WriteBytes(folder_.path() / "elsewhere" / "real.txt", "earlier");
    std::filesystem::remove(folder_.path() / "elsewhere" / "new.txt");
    std::filesystem::create_symlink(c.link, link_);
    std::vector<std::string> expected = folder_.AllEntries();
    if (!c.written.empty() &&
        std::find(expected.begin(), expected.end(), c.written) == expected.end()) {
      expected.push_back(c.written);
      std::sort(expected.begin(), expected.end());
    }

    EXPECT_EQ(ReplaceFileContent(link_, "new"), c.outcome);
    EXPECT_TRUE(std::filesystem::is_symlink(link_));
    EXPECT_EQ(std::filesystem::read_symlink(link_), c.link);
    EXPECT_EQ(FileBytes(folder_.path() / "elsewhere" / "real.txt"),
              c.written == "elsewhere/real.txt" ? "new" : "earlier");
    if (!c.written.empty()) {
      EXPECT_EQ(FileBytes(folder_.path() / c.written), "new");
    }
    EXPECT_EQ(folder_.AllEntries(), expected);
  }
}

struct stat StatusOf(const std::filesystem::path& file) {
  struct stat status {};
  EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
  return status;
}

TEST(ReplaceFileContent, KeepsTheFilesMode) {
  const mode_t modes[] = {0600, 0640, 0604, 0660, 0755, 0700};
  for (const mode_t mode : modes) {
    SCOPED_TRACE(std::to_string(mode));
    TemporaryFolder folder;
    WriteBytes(folder.path() / kName, "earlier");
    ASSERT_EQ(chmod((folder.path() / kName).c_str(), mode), 0);
    ASSERT_EQ(ReplaceFileContent(folder.path() / kName, "new"), ReplaceOutcome::Replaced);
    EXPECT_EQ(StatusOf(folder.path() / kName).st_mode & 07777, mode);
    EXPECT_EQ(FileBytes(folder.path() / kName), "new");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
  }
}

TEST(ReplaceFileContent, GivesANewFileTheModeOfADirectWrite) {
  const mode_t masks[] = {022, 077, 002};
  for (const mode_t mask : masks) {
    SCOPED_TRACE(std::to_string(mask));
    TemporaryFolder folder;
    const mode_t saved = umask(mask);
    const ReplaceOutcome outcome = ReplaceFileContent(folder.path() / kName, "new");
    umask(saved);
    ASSERT_EQ(outcome, ReplaceOutcome::Replaced);
    EXPECT_EQ(StatusOf(folder.path() / kName).st_mode & 07777, mode_t{0666} & ~mask);
  }
}

// The user nobody of Debian, which owns no file of the test.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

TEST(ReplaceFileContent, KeepsTheOwnerAndGroupOfAnotherUsersFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const mode_t modes[] = {0600, 0640};
  for (const mode_t mode : modes) {
    SCOPED_TRACE(std::to_string(mode));
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / kName;
    WriteBytes(file, "earlier");
    ASSERT_EQ(chown(file.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(chmod(file.c_str(), mode), 0);
    ASSERT_EQ(ReplaceFileContent(file, "new"), ReplaceOutcome::Replaced);
    const struct stat status = StatusOf(file);
    EXPECT_EQ(status.st_uid, kOtherUser);
    EXPECT_EQ(status.st_gid, kOtherGroup);
    EXPECT_EQ(status.st_mode & 07777, mode);
    EXPECT_EQ(FileBytes(file), "new");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
  }
}

TEST(ReplaceFileContent, KeepsAGroupOfTheUserThatIsNotItsOwn) {
  std::vector<gid_t> groups(static_cast<std::size_t>(getgroups(0, nullptr)) + 1);
  groups.resize(static_cast<std::size_t>(
      getgroups(static_cast<int>(groups.size()), groups.data())));
  const auto other = std::find_if(groups.begin(), groups.end(),
                                  [](gid_t group) { return group != getegid(); });
  if (geteuid() != 0 && other == groups.end()) {
    GTEST_SKIP() << "the user is in no group but its own";
  }
  const gid_t group = geteuid() == 0 ? kOtherGroup : *other;
  TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / kName;
  WriteBytes(file, "earlier");
  ASSERT_EQ(chown(file.c_str(), geteuid(), group), 0);
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(ReplaceFileContent(file, "new"), ReplaceOutcome::Replaced);
  EXPECT_EQ(StatusOf(file).st_gid, group);
  EXPECT_EQ(StatusOf(file).st_mode & 07777, 0640u);
  EXPECT_EQ(FileBytes(file), "new");
}

// The extended attributes of a file, POSIX ACLs among them: each name with
// its value, sorted.
std::vector<std::string> ExtendedAttributes(const std::filesystem::path& file) {
  std::string names(65536, '\0');
  const ssize_t length = listxattr(file.c_str(), names.data(), names.size());
  EXPECT_GE(length, 0) << file;
  std::vector<std::string> attributes;
  for (std::size_t start = 0; start < static_cast<std::size_t>(std::max<ssize_t>(length, 0));
       start = names.find('\0', start) + 1) {
    const std::string name = names.c_str() + start;
    std::string value(65536, '\0');
    const ssize_t size = getxattr(file.c_str(), name.c_str(), value.data(), value.size());
    value.resize(static_cast<std::size_t>(std::max<ssize_t>(size, 0)));
    attributes.push_back(name + "=" + value);
  }
  std::sort(attributes.begin(), attributes.end());
  return attributes;
}

// A file with an ACL that lets a second user write it and an attribute of
// its own keeps both, and the mode whose group bits are the ACL's mask.
TEST(ReplaceFileContent, KeepsAclsAndExtendedAttributes) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / kName;
  WriteBytes(file, "earlier");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  if (setxattr(file.c_str(), "user.origin", "kodelcalc", 9, 0) != 0) {
    GTEST_SKIP() << "no extended attributes here: " << strerror(errno);
  }
  const std::string setfacl = "setfacl -m u:nobody:rw '" + file.string() + "' 2>/dev/null";
  if (std::system(setfacl.c_str()) != 0) {
    GTEST_SKIP() << "no setfacl (Debian: acl), or no ACLs here";
  }
  const std::vector<std::string> attributes = ExtendedAttributes(file);
  ASSERT_EQ(attributes.size(), 2u);
  EXPECT_TRUE(attributes[0].starts_with("system.posix_acl_access="));
  EXPECT_EQ(attributes[1], "user.origin=kodelcalc");
  const mode_t mode = StatusOf(file).st_mode & 07777;
  EXPECT_EQ(mode, 0660u);  // the mask rw-

  ASSERT_EQ(ReplaceFileContent(file, "new"), ReplaceOutcome::Replaced);
  EXPECT_EQ(FileBytes(file), "new");
  EXPECT_EQ(ExtendedAttributes(file), attributes);
  EXPECT_EQ(StatusOf(file).st_mode & 07777, mode);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

TEST(ReplaceFileContent, RefusesWhatIsNoPlainFile) {
  TemporaryFolder folder;
  ASSERT_EQ(mkfifo((folder.path() / kName).c_str(), 0644), 0);
  EXPECT_EQ(ReplaceFileContent(folder.path() / kName, "new"), ReplaceOutcome::OtherFailure);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}
#endif  // A full disk and POSIX identities have no Windows test here.

#ifdef _WIN32
// A file's attributes that its owner sets, as Explorer shows them.
DWORD ShownAttributes(const std::filesystem::path& file) {
  return GetFileAttributesW(file.c_str()) &
         (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY |
          FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_DIRECTORY);
}

// The saved file is never left hidden like the temporary file it was
// written as, and a file its owner hid stays hidden.
TEST(ReplaceFileContent, KeepsTheFilesAttributes) {
  const struct {
    const char* name;
    DWORD attributes;  // given to the earlier file; 0 for no earlier file
  } cases[] = {
      {"no earlier file", 0},
      {"a plain file", FILE_ATTRIBUTE_ARCHIVE},
      {"a file not marked for backup", FILE_ATTRIBUTE_NORMAL},
      {"a hidden file", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
      {"a system file", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / kName;
    // A new file gets those of a file written directly.
    WriteBytes(file, "earlier");
    if (c.attributes != 0) {
      ASSERT_TRUE(SetFileAttributesW(file.c_str(), c.attributes));
    }
    const DWORD expected = ShownAttributes(file);
    if (c.attributes == 0) std::filesystem::remove(file);
    ASSERT_EQ(ReplaceFileContent(file, "new"), ReplaceOutcome::Replaced);
    EXPECT_EQ(FileBytes(file), "new");
    EXPECT_EQ(ShownAttributes(file), expected);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
  }
}

TEST(ReplaceFileContent, FollowsASymbolicLinkToTheFileItNames) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder.path() / "elsewhere");
  const std::filesystem::path real = folder.path() / "elsewhere" / "real.txt";
  const std::filesystem::path link = folder.path() / kName;
  WriteBytes(real, "earlier");
  // Symbolic links need a privilege, or the developer mode.
  if (!CreateSymbolicLinkW(link.c_str(), real.c_str(),
                           SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
      GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES) {
    GTEST_SKIP() << "no symbolic link could be made here (Wine 8 reports one made and makes "
                    "none)";
  }
  ASSERT_EQ(ReplaceFileContent(link, "new"), ReplaceOutcome::Replaced);
  EXPECT_EQ(FileBytes(real), "new");
  EXPECT_NE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  EXPECT_EQ(folder.AllEntries(),
            (std::vector<std::string>{"elsewhere", "elsewhere/real.txt", "결과저장.txt"}));
}
#endif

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
  // A copy of the old content that a killed rewrite in place left.
  const std::string copy = ".결과저장.txt.1073741820.1.bak";
  const std::vector<std::string> others{".other.txt.1.0.tmp", ".결과저장.txt.x.0.tmp",
                                        ".결과저장.txt.1.0.old"};
  for (const std::string& name : {ended, ownId, copy, others[0], others[1], others[2]}) {
    WriteBytes(In(folder, name), "left");
  }
  ASSERT_EQ(ReplaceFileContent(folder.path() / kName, "new"), ReplaceOutcome::Replaced);
  EXPECT_EQ(FileBytes(folder.path() / kName), "new");
  std::vector<std::string> kept = others;
  kept.push_back("결과저장.txt");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(folder.Entries(), kept);
}

// A save killed while Wine's ReplaceFileW gave the file's name to the new
// file (it moves the old file away first) left no file, only its whole
// temporary one. A next save that fails keeps that file; one that
// succeeds removes it.
TEST(ReplaceFileContent, KeepsWhatAKilledSaveLeftUntilASaveOfTheMissingFileSucceeds) {
  TemporaryFolder folder;
  const std::string left = TemporaryOf(1073741820ul);  // no process has this id
  WriteBytes(In(folder, left), "the last save, whole\r\n");
#ifndef _WIN32
  {
    const FileSizeLimit limit(8);
    ASSERT_TRUE(limit.active());
    EXPECT_EQ(ReplaceFileContent(folder.path() / kName, std::string(100, 'n')),
              ReplaceOutcome::OtherFailure);
  }
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{left});
  EXPECT_EQ(FileBytes(In(folder, left)), "the last save, whole\r\n");
#endif  // Windows has no file size limit to make the save fail.
  ASSERT_EQ(ReplaceFileContent(folder.path() / kName, "new"), ReplaceOutcome::Replaced);
  EXPECT_EQ(FileBytes(folder.path() / kName), "new");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

// A copy's name on a second name of another file of the user (planted,
// say, to bring a private key into the result file) is no copy of a save:
// it is neither put back nor removed.
TEST(ReplaceFileContent, LeavesASecondNameOfAnotherFileUnderACopysNameAlone) {
  TemporaryFolder folder;
  TemporaryFolder elsewhere;
  const std::filesystem::path secret = elsewhere.path() / "secret.txt";
  WriteBytes(secret, "PRIVATE KEY\n");
  WriteBytes(folder.path() / kName, "earlier");
  const std::string copy = ".결과저장.txt.1073741820.0.bak";  // no process has this id
  std::error_code error;
  std::filesystem::create_hard_link(secret, In(folder, copy), error);
  if (error) GTEST_SKIP() << "no hard links here: " << error.message();
  ASSERT_EQ(ReplaceFileContent(folder.path() / kName, "new"), ReplaceOutcome::Replaced);
  EXPECT_EQ(FileBytes(folder.path() / kName), "new");
  std::vector<std::string> kept{copy, "결과저장.txt"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(folder.Entries(), kept);
  EXPECT_EQ(FileBytes(secret), "PRIVATE KEY\n");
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
  ASSERT_EQ(ReplaceFileContent(folder.path() / kName, "new"), ReplaceOutcome::Replaced);
  std::vector<std::string> kept{running, "결과저장.txt"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(folder.Entries(), kept);
  EXPECT_EQ(FileBytes(In(folder, running)), "being written");
}
#endif

}  // namespace
}  // namespace kodelcalc

// Saves in hard places, made in ways that hold for root too (CI runs as
// root, which file permissions do not bind): immutable files and folders,
// read-only and full file systems mounted in a private mount namespace,
// saves killed before they finish or held half-way, what another user or a
// killed save left beside the file, and saves by a second user. A save that
// fails keeps the earlier file byte for byte, leaves no file of its own and
// says why; one that a direct write would manage succeeds.
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <stddef.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <ucontext.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "report/result_file_writer.h"
#include "expected_messages.h"
#include "temporary_folder.h"
#include "test_printers.h"

namespace kodelcalc {
namespace {

using expected::kSaved;
using expected::kNoWriteAccess;
using expected::kNotSaved;
using expected::kDiskFull;
using expected::kFileInUse;
using expected::kInputOutputError;
using expected::NotSavedIn;

using testing::FileBytes;
using testing::TemporaryFolder;

const NumberSeparators kKorean{".", ","};
const std::filesystem::path kName(u8"결과저장.txt");
const std::vector<InputEntry> kInputs{{"입력된 체력 :", "1000000"},
                                      {"입력된 마력 :", "1000000"}};

SaveMoment April4th() { return SaveMoment{"2008-04-04", "오후 3:04:05"}; }

// A save of `count` result lines of about 40 bytes each.
Message SaveLines(const std::filesystem::path& folder, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    lines.push_back("클리어 경험치 : " + std::to_string(1350000000 + i));
  }
  const ResultFileWriter writer(folder, April4th, kKorean);
  return writer.SaveResults("천명 경험치 계산 결과 (", kInputs, lines);
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Sets the immutable attribute of a file or folder, which no one, root
// included, may change, rename or add to, and clears it again on leaving.
// Setting it needs root (CAP_LINUX_IMMUTABLE) and a file system that has
// it (ext4, xfs, btrfs; not tmpfs before Linux 6.0).
class Immutable {
 public:
  explicit Immutable(const std::filesystem::path& path)
      : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (descriptor_ < 0 || ioctl(descriptor_, FS_IOC_GETFLAGS, &flags_) != 0) {
      reason_ = "cannot read the file attributes here: " + std::string(strerror(errno));
      return;
    }
    int flags = flags_ | FS_IMMUTABLE_FL;
    if (ioctl(descriptor_, FS_IOC_SETFLAGS, &flags) != 0) {
      reason_ = "cannot make a file immutable here (root on ext4 can): " +
                std::string(strerror(errno));
      return;
    }
    active_ = true;
  }
  ~Immutable() {
    if (active_) ioctl(descriptor_, FS_IOC_SETFLAGS, &flags_);
    if (descriptor_ >= 0) close(descriptor_);
  }
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;

  bool active() const { return active_; }
  const std::string& reason() const { return reason_; }

 private:
  int descriptor_;
  int flags_ = 0;
  bool active_ = false;
  std::string reason_;
};

// What a child process reported: "" when everything held, "skip: why" when
// the system could not set up the fault, otherwise the failures.
struct ChildReport {
  std::string text;
  int status = 0;  // as waitpid gives it
};

// Runs `body` in a child process, whose report comes back through a pipe.
// The child may change its namespaces or die without touching this one.
ChildReport RunInChild(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {"pipe failed", 0};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const std::string report = body();
    const ssize_t written = write(pipeEnds[1], report.data(), report.size());
    _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  close(pipeEnds[1]);
  ChildReport report;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    report.text.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeEnds[0]);
  waitpid(child, &report.status, 0);
  return report;
}

// In a child: a mount namespace of its own (a user namespace too when not
// root), so that mounts made in it are seen by no other process. Gives ""
// or why it cannot.
std::string EnterPrivateMountNamespace() {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWNS) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      return "skip: no private mount namespace: " + std::string(strerror(errno));
    }
    // Map this user to root of the new namespace, which may then mount.
    auto writeFile = [](const char* file, const std::string& text) {
      const int descriptor = open(file, O_WRONLY | O_CLOEXEC);
      const bool done = descriptor >= 0 &&
                        write(descriptor, text.data(), text.size()) ==
                            static_cast<ssize_t>(text.size());
      if (descriptor >= 0) close(descriptor);
      return done;
    };
    writeFile("/proc/self/setgroups", "deny");
    if (!writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return "skip: cannot map the user into a user namespace";
    }
  }
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return "skip: cannot make the mounts private: " + std::string(strerror(errno));
  }
  return "";
}

// In a child: what differs from the expected, one line each.
std::string Differences(const Message& got, const Message& expected,
                        const std::filesystem::path& folder,
                        const std::string& earlierBytes) {
  std::string out;
  if (got != expected) out += "message: " + got.text + "\n";
  if (FileBytes(folder / kName) != earlierBytes) out += "the earlier file changed\n";
  if (Entries(folder) != std::vector<std::string>{"결과저장.txt"}) {
    out += "the folder holds more than the file\n";
  }
  return out;
}

void ExpectChildHeld(const ChildReport& report) {
  if (report.text.starts_with("skip: ")) GTEST_SKIP() << report.text.substr(6);
  EXPECT_TRUE(WIFEXITED(report.status) && WEXITSTATUS(report.status) == 0)
      << "the child ended with status " << report.status;
  EXPECT_EQ(report.text, "");
}

// Makes a folder refuse new files while the guard lives: by its mode for
// an ordinary user, by the immutable attribute for root, whom modes do not
// bind. The files in it stay writable.
class RefusingNewFiles {
 public:
  explicit RefusingNewFiles(const std::filesystem::path& folder) : folder_(folder) {
    if (geteuid() == 0) {
      immutable_.emplace(folder);
    } else if (chmod(folder.c_str(), 0555) != 0) {
      reason_ = "cannot change the folder's mode: " + std::string(strerror(errno));
    }
  }
  ~RefusingNewFiles() {
    if (!immutable_) chmod(folder_.c_str(), 0755);
  }
  RefusingNewFiles(const RefusingNewFiles&) = delete;
  RefusingNewFiles& operator=(const RefusingNewFiles&) = delete;

  bool active() const { return immutable_ ? immutable_->active() : reason_.empty(); }
  const std::string& reason() const { return immutable_ ? immutable_->reason() : reason_; }

 private:
  std::filesystem::path folder_;
  std::optional<Immutable> immutable_;
  std::string reason_;
};

ino_t InodeOf(const std::filesystem::path& file) {
  struct stat status {};
  return stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(SaveFaults, FolderRefusingNewFilesTakesNoNewFile) {
  TemporaryFolder folder;
  Message message;
  {
    const RefusingNewFiles locked(folder.path());
    if (!locked.active()) GTEST_SKIP() << locked.reason();
    message = SaveLines(folder.path(), 3);
  }
  EXPECT_EQ(message, NotSavedIn(kNoWriteAccess, folder.path()));
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{});
}

// Writing the file itself would succeed, so the save does, in place.
TEST(SaveFaults, WritableFileInAFolderRefusingNewFilesIsRewritten) {
  TemporaryFolder fresh;
  ASSERT_EQ(SaveLines(fresh.path(), 3), kSaved);
  TemporaryFolder folder;
  ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
  const ino_t inode = InodeOf(folder.path() / kName);
  Message message;
  {
    const RefusingNewFiles locked(folder.path());
    if (!locked.active()) GTEST_SKIP() << locked.reason();
    message = SaveLines(folder.path(), 3);
  }
  EXPECT_EQ(message, kSaved);
  EXPECT_EQ(FileBytes(folder.path() / kName), FileBytes(fresh.path() / kName));
  EXPECT_EQ(InodeOf(folder.path() / kName), inode);
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"결과저장.txt"});
}

// No copy fits beside the file: the old content, kept in memory, goes back.
TEST(SaveFaults, FailingRewriteInAFolderRefusingNewFilesPutsTheFileBack) {
  TemporaryFolder folder;
  ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
  const std::string earlier = FileBytes(folder.path() / kName);
  Message message;
  {
    const RefusingNewFiles locked(folder.path());
    if (!locked.active()) GTEST_SKIP() << locked.reason();
    const testing::FileSizeLimit limit(earlier.size() + 10);
    ASSERT_TRUE(limit.active());
    message = SaveLines(folder.path(), 10);
  }
  EXPECT_EQ(message, NotSavedIn(kNotSaved, folder.path()));
  EXPECT_EQ(FileBytes(folder.path() / kName), earlier);
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"결과저장.txt"});
}

TEST(SaveFaults, ReadOnlyFileSystemKeepsTheEarlierFile) {
  TemporaryFolder folder;
  const std::filesystem::path disk = folder.path();
  ExpectChildHeld(RunInChild([&]() -> std::string {
    if (std::string why = EnterPrivateMountNamespace(); !why.empty()) return why;
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) {
      return "skip: cannot mount a tmpfs: " + std::string(strerror(errno));
    }
    if (SaveLines(disk, 5) != kSaved) return "the first save failed\n";
    const std::string earlier = FileBytes(disk / kName);
    if (mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      return "skip: cannot make the tmpfs read-only: " + std::string(strerror(errno));
    }
    return Differences(SaveLines(disk, 3), NotSavedIn(kNoWriteAccess, disk), disk, earlier);
  }));
}

TEST(SaveFaults, ReadOnlyFileIsKept) {
  TemporaryFolder folder;
  ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
  const std::string earlier = FileBytes(folder.path() / kName);
  Message message;
  if (geteuid() != 0) {
    ASSERT_EQ(chmod((folder.path() / kName).c_str(), 0444), 0);
    message = SaveLines(folder.path(), 3);
  } else {
    // Root may write a file of mode 0444, but not an immutable one.
    const Immutable locked(folder.path() / kName);
    if (!locked.active()) GTEST_SKIP() << locked.reason();
    message = SaveLines(folder.path(), 3);
  }
  EXPECT_EQ(message, NotSavedIn(kNoWriteAccess, folder.path()));
  EXPECT_EQ(FileBytes(folder.path() / kName), earlier);
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"결과저장.txt"});
}

TEST(SaveFaults, FullDiskKeepsTheEarlierFileAndFreesItsSpace) {
  TemporaryFolder folder;
  const std::filesystem::path disk = folder.path();
  ExpectChildHeld(RunInChild([&]() -> std::string {
    if (std::string why = EnterPrivateMountNamespace(); !why.empty()) return why;
    // Sixteen pages: room for the earlier file, not for 10,000 lines.
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
      return "skip: cannot mount a tmpfs: " + std::string(strerror(errno));
    }
    if (SaveLines(disk, 5) != kSaved) return "the first save failed\n";
    const std::string earlier = FileBytes(disk / kName);
    std::string failures =
        Differences(SaveLines(disk, 10000), NotSavedIn(kDiskFull, disk), disk, earlier);
    // The failed save gave its space back: a small save fits again.
    if (SaveLines(disk, 6) != kSaved) failures += "a later small save failed\n";
    return failures;
  }));
}

// Makes every later system call `number` of the calling process end in
// `action`, a seccomp filter result; gives false when the system cannot.
bool FilterSystemCall(long number, unsigned action) {
#if defined(__x86_64__)
  constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 1),
      BPF_STMT(BPF_RET | BPF_K, action),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Kills the calling process, without any handler running, as soon as it
// makes the system call `number`; gives false when the system cannot.
bool KillAtSystemCall(long number) {
#ifdef SECCOMP_RET_KILL_PROCESS
  return FilterSystemCall(number, SECCOMP_RET_KILL_PROCESS);
#else
  return FilterSystemCall(number, SECCOMP_RET_KILL);
#endif
}

struct Interruption {
  const char* when;
  long systemCall;
};

TEST(SaveFaults, SaveKilledBeforeReplacingKeepsTheEarlierFile) {
  const Interruption interruptions[] = {
      {"written, before it reaches the disk", SYS_fsync},
#ifdef SYS_renameat
      {"on the disk, before the rename", SYS_renameat},
#else
      {"on the disk, before the rename", SYS_renameat2},
#endif
  };
  for (const Interruption& interruption : interruptions) {
    SCOPED_TRACE(interruption.when);
    TemporaryFolder folder;
    ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
    const std::string earlier = FileBytes(folder.path() / kName);

    const ChildReport killed = RunInChild([&]() -> std::string {
      if (!KillAtSystemCall(interruption.systemCall)) return "skip: no seccomp filter";
      SaveLines(folder.path(), 3);
      return "the save was not killed";
    });
    if (killed.text.starts_with("skip: ")) GTEST_SKIP() << killed.text.substr(6);
    ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGSYS)
        << killed.text << " (status " << killed.status << ")";
    EXPECT_EQ(FileBytes(folder.path() / kName), earlier);
    EXPECT_EQ(Entries(folder.path()).size(), 2u) << "the killed save left its temporary file";

    // The next save replaces the file and removes what the killed one left.
    ASSERT_EQ(SaveLines(folder.path(), 3), kSaved);
    EXPECT_NE(FileBytes(folder.path() / kName), earlier);
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"결과저장.txt"});
  }
}

// A save killed while it rewrote a file of two hard links in place: the
// old content waits in a copy beside the file, flushed, and the next save
// settles it.
TEST(SaveFaults, SaveKilledWhileRewritingInPlaceLeavesACopyOfTheOldFile) {
  TemporaryFolder folder;
  ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
  const std::string earlier = FileBytes(folder.path() / kName);
  const std::filesystem::path other = folder.path() / "other.txt";
  ASSERT_EQ(link((folder.path() / kName).c_str(), other.c_str()), 0);

  // The new, shorter content is written over the old; the kill comes as
  // the file is cut to its length.
  const ChildReport killed = RunInChild([&]() -> std::string {
    if (!KillAtSystemCall(SYS_ftruncate)) return "skip: no seccomp filter";
    SaveLines(folder.path(), 3);
    return "the save was not killed";
  });
  if (killed.text.starts_with("skip: ")) GTEST_SKIP() << killed.text.substr(6);
  ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGSYS)
      << killed.text << " (status " << killed.status << ")";
  const std::vector<std::string> left = Entries(folder.path());
  ASSERT_EQ(left.size(), 3u);
  EXPECT_TRUE(left[0].starts_with(".결과저장.txt.") && left[0].ends_with(".bak")) << left[0];
  EXPECT_EQ(FileBytes(folder.path() / left[0]), earlier);

  ASSERT_EQ(SaveLines(folder.path(), 3), kSaved);
  TemporaryFolder fresh;
  ASSERT_EQ(SaveLines(fresh.path(), 3), kSaved);
  EXPECT_EQ(FileBytes(folder.path() / kName), FileBytes(fresh.path() / kName));
  EXPECT_EQ(FileBytes(other), FileBytes(fresh.path() / kName));
  EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"other.txt", "결과저장.txt"}));
}

// The files that fsync flushed, in order, as a trap on the system call
// records them: "file" for a file, the path of a folder; and "file system"
// for each syncfs.
char gSynced[4096];
std::size_t gSyncedLength = 0;

void Record(std::string_view text) {
  const std::size_t length = std::min(text.size(), sizeof gSynced - gSyncedLength);
  std::memcpy(gSynced + gSyncedLength, text.data(), length);
  gSyncedLength += length;
}

// The handler of the trap on fsync and syncfs: records what the descriptor
// names, and lets the call give 0 without flushing anything.
void RecordSync(int, siginfo_t* trapped, void* context) {
  auto* registers = &static_cast<ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
  const int descriptor = static_cast<int>(registers->gregs[REG_RDI]);
  registers->gregs[REG_RAX] = 0;
#elif defined(__aarch64__)
  const int descriptor = static_cast<int>(registers->regs[0]);
  registers->regs[0] = 0;
#endif
  struct stat status {};
  if (trapped->si_syscall == SYS_syncfs) {
    Record("file system");
  } else if (fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
    char link[64] = "/proc/self/fd/";
    std::to_chars(link + 14, link + sizeof link - 1, descriptor);
    char folder[1024];
    const ssize_t length = readlink(link, folder, sizeof folder);
    Record(std::string_view(folder, length > 0 ? static_cast<std::size_t>(length) : 0));
  } else {
    Record("file");
  }
  Record("\n");
}

TEST(SaveFaults, SaveFlushesTheFileAndThenItsFolder) {
  TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "here");
  std::filesystem::create_directories(folder.path() / "elsewhere");
  std::filesystem::create_symlink("../elsewhere/real.txt", folder.path() / "here" / kName);
  const struct {
    const char* name;
    std::filesystem::path saveFolder;
    std::filesystem::path fileFolder;
  } cases[] = {
      {"a new file", folder.path(), folder.path()},
      {"a file replaced", folder.path(), folder.path()},
      // The rename happens in the folder of the file that the link names.
      {"through a link", folder.path() / "here", folder.path() / "elsewhere"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ChildReport report = RunInChild([&]() -> std::string {
      struct sigaction action {};
      action.sa_sigaction = RecordSync;
      action.sa_flags = SA_SIGINFO;
      if (sigaction(SIGSYS, &action, nullptr) != 0 ||
          !FilterSystemCall(SYS_fsync, SECCOMP_RET_TRAP)) {
        return "skip: no seccomp filter";
      }
      if (SaveLines(c.saveFolder, 3) != kSaved) return "the save failed";
      return std::string(gSynced, gSyncedLength);
    });
    if (report.text.starts_with("skip: ")) GTEST_SKIP() << report.text.substr(6);
    EXPECT_EQ(report.text, "file\n" + std::filesystem::canonical(c.fileFolder).string() + "\n");
  }
}

// The disk that fails to read or write (EIO) at each step of a save: the
// save says so, and the earlier file, of one name or of two hard links, is
// whole and alone.
TEST(SaveFaults, InputOutputErrorIsNamedAndKeepsTheEarlierFile) {
  const struct {
    const char* when;
    long systemCall;
    bool hardLinked;
  } cases[] = {
      {"flushing the new file", SYS_fsync, false},
      {"writing the new file", SYS_pwrite64, false},
      {"reading the old content to keep", SYS_pread64, true},
      {"rewriting in place", SYS_pwrite64, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    TemporaryFolder folder;
    ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
    const std::string earlier = FileBytes(folder.path() / kName);
    std::vector<std::string> entries{"결과저장.txt"};
    if (c.hardLinked) {
      ASSERT_EQ(link((folder.path() / kName).c_str(), (folder.path() / "other.txt").c_str()), 0);
      entries.insert(entries.begin(), "other.txt");
    }
    const ChildReport report = RunInChild([&]() -> std::string {
      if (!FilterSystemCall(c.systemCall, SECCOMP_RET_ERRNO | EIO)) {
        return "skip: no seccomp filter";
      }
      const Message message = SaveLines(folder.path(), 3);
      return message == NotSavedIn(kInputOutputError, folder.path()) ? ""
                                                                      : "message: " + message.text;
    });
    ExpectChildHeld(report);
    if (::testing::Test::IsSkipped()) return;
    EXPECT_EQ(FileBytes(folder.path() / kName), earlier);
    EXPECT_EQ(Entries(folder.path()), entries);
  }
}

// The user nobody of Debian, which owns no file of the test.
constexpr uid_t kSecondUser = 65534;
constexpr gid_t kSecondGroup = 65534;

// In a child: becomes the second user; gives "" or why it cannot.
std::string BecomeSecondUser() {
  if (setgroups(0, nullptr) != 0 || setresgid(kSecondGroup, kSecondGroup, kSecondGroup) != 0 ||
      setresuid(kSecondUser, kSecondUser, kSecondUser) != 0) {
    return "skip: cannot become a second user: " + std::string(strerror(errno));
  }
  return "";
}

// A folder the user may write but not list (mode 0333, say a drop box): a
// save needs no listing, so it makes the file and then replaces it. Linux
// flushes a folder only through a descriptor that may read it, so the new
// name goes to the disk with the whole file system.
TEST(SaveFaults, FolderTheUserMayWriteButNotListTakesTheFile) {
  TemporaryFolder base;
  const std::filesystem::path folder = base.path() / "drop";
  std::filesystem::create_directory(folder);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(folder.c_str(), kSecondUser, kSecondGroup), 0);
  }
  ASSERT_EQ(chmod(folder.c_str(), 0333), 0);
  const ChildReport report = RunInChild([&]() -> std::string {
    // Root may list any folder; a second user may not list this one.
    if (root) {
      if (std::string why = BecomeSecondUser(); !why.empty()) return why;
    }
    struct sigaction action {};
    action.sa_sigaction = RecordSync;
    action.sa_flags = SA_SIGINFO;
    if (sigaction(SIGSYS, &action, nullptr) != 0 ||
        !FilterSystemCall(SYS_fsync, SECCOMP_RET_TRAP) ||
        !FilterSystemCall(SYS_syncfs, SECCOMP_RET_TRAP)) {
      return "skip: no seccomp filter";
    }
    std::string failures;
    for (const char* save : {"a new file", "a file replaced"}) {
      const Message message = SaveLines(folder, 3);
      if (message != kSaved) failures += std::string(save) + ": " + message.text + "\n";
    }
    return failures + std::string(gSynced, gSyncedLength);
  });
  if (report.text.starts_with("skip: ")) GTEST_SKIP() << report.text.substr(6);
  EXPECT_EQ(report.text, "file\nfile system\nfile\nfile system\n");
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  TemporaryFolder fresh;
  ASSERT_EQ(SaveLines(fresh.path(), 3), kSaved);
  EXPECT_EQ(FileBytes(folder / kName), FileBytes(fresh.path() / kName));
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"결과저장.txt"});
}

// Root's file, writable by everyone, saved by a second user: a rename would
// give the file to the saver (and a sticky folder refuses it), so the file
// is rewritten in place and stays root's, of its mode.
TEST(SaveFaults, SecondUserRewritesAnotherUsersWritableFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  const struct {
    const char* name;
    mode_t folderMode;
  } cases[] = {
      {"sticky folder", 01777},
      {"folder open to all", 0777},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder fresh;
    ASSERT_EQ(SaveLines(fresh.path(), 3), kSaved);
    TemporaryFolder folder;
    ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
    const std::filesystem::path file = folder.path() / kName;
    ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.path().c_str(), c.folderMode), 0);
    const ino_t inode = InodeOf(file);

    const ChildReport report = RunInChild([&]() -> std::string {
      if (std::string why = BecomeSecondUser(); !why.empty()) return why;
      const Message message = SaveLines(folder.path(), 3);
      return message == kSaved ? "" : "message: " + message.text;
    });
    if (report.text.starts_with("skip: ")) GTEST_SKIP() << report.text.substr(6);
    EXPECT_EQ(report.text, "");
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(status.st_gid, 0u);
    EXPECT_EQ(status.st_mode & 07777, 0666u);
    EXPECT_EQ(status.st_ino, inode);
    EXPECT_EQ(FileBytes(file), FileBytes(fresh.path() / kName));
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"결과저장.txt"});
  }
}

// An attribute that the saver may read but not give (a security one, which
// root set) keeps the file from being replaced by a new one: the saver
// rewrites it in place, and the attribute stays.
TEST(SaveFaults, AttributeTheSaverMayNotGiveIsKeptByARewriteInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to set a security attribute";
  TemporaryFolder folder;
  ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
  const std::filesystem::path file = folder.path() / kName;
  if (setxattr(file.c_str(), "security.kodelcalc", "kept", 4, 0) != 0) {
    GTEST_SKIP() << "no security attributes here: " << strerror(errno);
  }
  ASSERT_EQ(chown(file.c_str(), kSecondUser, kSecondGroup), 0);
  ASSERT_EQ(chown(folder.path().c_str(), kSecondUser, kSecondGroup), 0);
  const ino_t inode = InodeOf(file);
  TemporaryFolder fresh;
  ASSERT_EQ(SaveLines(fresh.path(), 3), kSaved);

  const ChildReport report = RunInChild([&]() -> std::string {
    if (std::string why = BecomeSecondUser(); !why.empty()) return why;
    const Message message = SaveLines(folder.path(), 3);
    return message == kSaved ? "" : "message: " + message.text;
  });
  ExpectChildHeld(report);
  char value[16] = {};
  EXPECT_EQ(getxattr(file.c_str(), "security.kodelcalc", value, sizeof value), 4);
  EXPECT_STREQ(value, "kept");
  EXPECT_EQ(InodeOf(file), inode);
  EXPECT_EQ(FileBytes(file), FileBytes(fresh.path() / kName));
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"결과저장.txt"});
}

// What the second user may not write stays as it was, and the message
// says so.
TEST(SaveFaults, SecondUserCannotWriteAnotherUsersPrivateFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  TemporaryFolder folder;
  ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
  const std::filesystem::path file = folder.path() / kName;
  const std::string earlier = FileBytes(file);
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  ASSERT_EQ(chmod(folder.path().c_str(), 01777), 0);
  const ChildReport report = RunInChild([&]() -> std::string {
    if (std::string why = BecomeSecondUser(); !why.empty()) return why;
    return Differences(SaveLines(folder.path(), 3), NotSavedIn(kNoWriteAccess, folder.path()),
                       folder.path(), earlier);
  });
  ExpectChildHeld(report);
}

// In a child: lets the process map at most `bytes` more memory, so that a
// save that reads without end fails there instead of taking the machine's
// memory.
bool LimitFurtherMemory(std::size_t bytes) {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + bytes;
  return pages > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
}

// The name of a copy that a killed rewrite in place of 결과저장.txt would
// leave; no process has this id (Linux gives ids below 2^22).
const std::filesystem::path kLeftoverCopy(u8".결과저장.txt.1073741820.0.bak");

// Under a copy's name the next save finds what it did not write itself: it
// neither reads nor puts it back, and leaves it where it is. The save then
// fails, so that what it would have put back stays to be seen.
TEST(SaveFaults, LeftoverThatNoSaveOfTheUserWroteIsLeftAlone) {
  using Plant = void (*)(const std::filesystem::path& copy, const std::filesystem::path& secret);
  const struct {
    const char* name;
    bool needsRoot;
    Plant plant;  // `secret` is another file of the user's
  } cases[] = {
      {"a pipe, which would block the save for ever", false,
       [](const std::filesystem::path& copy, const std::filesystem::path&) {
         ASSERT_EQ(mkfifo(copy.c_str(), 0600), 0);
       }},
      {"a link to /dev/zero, which has no end", false,
       [](const std::filesystem::path& copy, const std::filesystem::path&) {
         ASSERT_EQ(symlink("/dev/zero", copy.c_str()), 0);
       }},
      {"a link to another file of the user", false,
       [](const std::filesystem::path& copy, const std::filesystem::path& secret) {
         ASSERT_EQ(symlink(secret.c_str(), copy.c_str()), 0);
       }},
      {"a second name of another file of the user", false,
       [](const std::filesystem::path& copy, const std::filesystem::path& secret) {
         ASSERT_EQ(link(secret.c_str(), copy.c_str()), 0);
       }},
      {"a file of another user", true,
       [](const std::filesystem::path& copy, const std::filesystem::path&) {
         testing::WriteBytes(copy, "planted by another user\r\n");
         ASSERT_EQ(chown(copy.c_str(), kSecondUser, kSecondGroup), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && geteuid() != 0) continue;  // only root can give a file away
    TemporaryFolder elsewhere;
    const std::filesystem::path secret = elsewhere.path() / "id_ed25519";
    testing::WriteBytes(secret, "PRIVATE KEY\n");
    TemporaryFolder folder;
    ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
    const std::filesystem::path file = folder.path() / kName;
    const std::string earlier = FileBytes(file);
    c.plant(folder.path() / kLeftoverCopy, secret);
    const std::vector<std::string> planted = Entries(folder.path());

    const ChildReport report = RunInChild([&]() -> std::string {
      // A save that blocks ends here; one that reads without end fails.
      alarm(30);
      if (!LimitFurtherMemory(std::size_t{1} << 30)) return "skip: cannot limit the memory";
      const testing::FileSizeLimit limit(earlier.size() + 10);
      if (!limit.active()) return "skip: cannot limit the file size";
      const Message message = SaveLines(folder.path(), 10);
      std::string failures;
      if (message != NotSavedIn(kNotSaved, folder.path())) failures += "message: " + message.text + "\n";
      if (FileBytes(file) != earlier) failures += "the file became: " + FileBytes(file) + "\n";
      if (Entries(folder.path()) != planted) failures += "the planted entry was touched\n";
      return failures;
    });
    ExpectChildHeld(report);
    EXPECT_EQ(FileBytes(secret), "PRIVATE KEY\n");
  }
}

// A save killed while it filled the copy of the file's old content left
// only an unfinished temporary file, which the next save removes; when that
// save fails, the earlier file is still whole.
TEST(SaveFaults, CopyCutShortByAKillIsNeverPutBack) {
  TemporaryFolder folder;
  ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
  const std::filesystem::path file = folder.path() / kName;
  const std::string earlier = FileBytes(file);
  const std::filesystem::path other = folder.path() / "other.txt";
  ASSERT_EQ(link(file.c_str(), other.c_str()), 0);

  // The first write of a rewrite in place fills the copy.
  const ChildReport killed = RunInChild([&]() -> std::string {
    if (!KillAtSystemCall(SYS_pwrite64)) return "skip: no seccomp filter";
    SaveLines(folder.path(), 3);
    return "the save was not killed";
  });
  if (killed.text.starts_with("skip: ")) GTEST_SKIP() << killed.text.substr(6);
  ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGSYS)
      << killed.text << " (status " << killed.status << ")";
  ASSERT_EQ(FileBytes(file), earlier);

  Message message;
  {
    const testing::FileSizeLimit limit(earlier.size() + 10);
    ASSERT_TRUE(limit.active());
    message = SaveLines(folder.path(), 10);
  }
  EXPECT_EQ(message, NotSavedIn(kNotSaved, folder.path()));
  EXPECT_EQ(FileBytes(file), earlier);
  EXPECT_EQ(FileBytes(other), earlier);
  EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"other.txt", "결과저장.txt"}));
}

// A save that rewrote the file but could not remove its copy leaves none
// that a later save would put back: a failing later save keeps the newer
// content, not the one before it.
TEST(SaveFaults, CopyThatCouldNotBeRemovedIsNeverPutBack) {
  TemporaryFolder folder;
  ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
  const std::filesystem::path file = folder.path() / kName;
  const std::filesystem::path other = folder.path() / "other.txt";
  ASSERT_EQ(link(file.c_str(), other.c_str()), 0);

  const ChildReport saved = RunInChild([&]() -> std::string {
    const unsigned refused = SECCOMP_RET_ERRNO | EPERM;
    if (!FilterSystemCall(SYS_unlinkat, refused)) return "skip: no seccomp filter";
#ifdef SYS_unlink
    if (!FilterSystemCall(SYS_unlink, refused)) return "skip: no seccomp filter";
#endif
    const Message message = SaveLines(folder.path(), 3);
    return message == kSaved ? "" : "message: " + message.text;
  });
  ExpectChildHeld(saved);
  if (::testing::Test::IsSkipped()) return;
  const std::string newer = FileBytes(file);
  ASSERT_EQ(Entries(folder.path()).size(), 3u) << "the copy was removed after all";

  Message message;
  {
    const testing::FileSizeLimit limit(newer.size() + 10);
    ASSERT_TRUE(limit.active());
    message = SaveLines(folder.path(), 10);
  }
  EXPECT_EQ(message, NotSavedIn(kNotSaved, folder.path()));
  EXPECT_EQ(FileBytes(file), newer);
  EXPECT_EQ(FileBytes(other), newer);
  EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"other.txt", "결과저장.txt"}));
}

// In a folder that refuses new files the old content is kept in memory
// only: a kill between the write and the cut leaves the new content first,
// then the rest of the old one, never a file cut short or the old content
// with its start overwritten by nothing.
TEST(SaveFaults, KilledRewriteInAFolderRefusingNewFilesWroteBeforeItCut) {
  TemporaryFolder folder;
  ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
  const std::filesystem::path file = folder.path() / kName;
  const std::string earlier = FileBytes(file);
  TemporaryFolder fresh;
  ASSERT_EQ(SaveLines(fresh.path(), 3), kSaved);
  const std::string newer = FileBytes(fresh.path() / kName);
  ChildReport killed;
  {
    const RefusingNewFiles locked(folder.path());
    if (!locked.active()) GTEST_SKIP() << locked.reason();
    killed = RunInChild([&]() -> std::string {
      if (!KillAtSystemCall(SYS_ftruncate)) return "skip: no seccomp filter";
      SaveLines(folder.path(), 3);
      return "the save was not killed";
    });
  }
  if (killed.text.starts_with("skip: ")) GTEST_SKIP() << killed.text.substr(6);
  ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGSYS)
      << killed.text << " (status " << killed.status << ")";
  ASSERT_LT(newer.size(), earlier.size());
  EXPECT_EQ(FileBytes(file), newer + earlier.substr(newer.size()));
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"결과저장.txt"});
}

// The two ends of the pipes through which a save held at its cut and the
// test that holds it speak: "held" from the save, then "go on" from the
// test.
int gHeld[2];
int gGoOn[2];

// The handler of the trap on ftruncate: tells the test that the save is
// held, waits until the test lets it go on, and then cuts the file as the
// call would have (the trapped call itself does not run).
void HoldCut(int, siginfo_t*, void* context) {
  auto* registers = &static_cast<ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
  const long descriptor = registers->gregs[REG_RDI];
  const long length = registers->gregs[REG_RSI];
#elif defined(__aarch64__)
  const long descriptor = static_cast<long>(registers->regs[0]);
  const long length = static_cast<long>(registers->regs[1]);
#endif
  char signal = 'h';
  if (write(gHeld[1], &signal, 1) != 1 || read(gGoOn[0], &signal, 1) != 1) _exit(3);
  char path[64] = "/proc/self/fd/";
  std::to_chars(path + 14, path + sizeof path - 1, descriptor);
  const long cut = syscall(SYS_truncate, path, length);
#if defined(__x86_64__)
  registers->gregs[REG_RAX] = cut;
#elif defined(__aarch64__)
  registers->regs[0] = static_cast<unsigned long long>(cut);
#endif
}

// A save of a file of two hard links is held between writing its content
// over the old one and cutting the file to its length, while a second save
// of the file runs. Held for longer than a save waits, the second one finds
// the file in use, and the first one ends with its whole content in the
// file; let go after a moment, the second one waits for it and then writes
// its own content whole.
TEST(SaveFaults, SaveOfAFileThatAnotherSaveIsRewritingWaitsForIt) {
  const struct {
    const char* name;
    bool letGo;  // the first save goes on after 0.3 s, not once the second one is done
  } cases[] = {
      {"held for longer than a save waits", false},
      {"let go after a moment", true},
  };
  TemporaryFolder fresh;
  ASSERT_EQ(SaveLines(fresh.path(), 3), kSaved);
  const std::string first = FileBytes(fresh.path() / kName);
  TemporaryFolder freshSecond;
  ASSERT_EQ(SaveLines(freshSecond.path(), 200), kSaved);
  const std::string second = FileBytes(freshSecond.path() / kName);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / kName;
    ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
    ASSERT_EQ(link(file.c_str(), (folder.path() / "other.txt").c_str()), 0);
    ASSERT_TRUE(pipe(gHeld) == 0 && pipe(gGoOn) == 0);

    const pid_t held = fork();
    if (held == 0) {
      struct sigaction action {};
      action.sa_sigaction = HoldCut;
      action.sa_flags = SA_SIGINFO;
      if (sigaction(SIGSYS, &action, nullptr) != 0 ||
          !FilterSystemCall(SYS_ftruncate, SECCOMP_RET_TRAP)) {
        _exit(2);
      }
      _exit(SaveLines(folder.path(), 3) == kSaved ? 0 : 1);
    }
    char signal = 0;
    const bool wasHeld = read(gHeld[0], &signal, 1) == 1;
    std::thread letGo;
    if (c.letGo) {
      letGo = std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(write(gGoOn[1], "g", 1), 1);
      });
    }
    const Message message = wasHeld ? SaveLines(folder.path(), 200) : Message{};
    if (c.letGo) {
      letGo.join();
    } else {
      EXPECT_EQ(write(gGoOn[1], "g", 1), 1);
    }
    int status = 0;
    waitpid(held, &status, 0);
    for (const int end : {gHeld[0], gHeld[1], gGoOn[0], gGoOn[1]}) close(end);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "no seccomp filter";
    ASSERT_TRUE(wasHeld);

    EXPECT_EQ(message, c.letGo ? kSaved : NotSavedIn(kFileInUse, folder.path()));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the held save failed";
    EXPECT_EQ(FileBytes(file), c.letGo ? second : first);
    EXPECT_EQ(FileBytes(folder.path() / "other.txt"), FileBytes(file));
    EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"other.txt", "결과저장.txt"}));
  }
}

// In a sticky folder open to all, such as /tmp, a link is followed only
// where Linux would follow it: when it is the saver's or the folder
// owner's. One that another user planted there to make the save write a
// file of the saver's, or create one, is refused as the kernel refuses it.
TEST(SaveFaults, LinkInAStickyFolderIsFollowedOnlyWhereTheSystemWould) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to plant a link as a second user";
  const struct {
    const char* name;
    bool plantedBySecondUser;
    bool folderOfSecondUser;
    const char* linkTo;  // in the saver's folder elsewhere/
    Message message;
  } cases[] = {
      {"another user's link to a file of the saver", true, false, "mine.txt",
       kNoWriteAccess},
      {"another user's link to where a new file would be", true, false, "new.txt",
       kNoWriteAccess},
      {"the saver's own link", false, false, "mine.txt", kSaved},
      {"the link of the folder's owner", true, true, "mine.txt", kSaved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder elsewhere;
    const std::filesystem::path mine = elsewhere.path() / "mine.txt";
    testing::WriteBytes(mine, "the saver's own\n");
    TemporaryFolder shared;
    ASSERT_EQ(chmod(shared.path().c_str(), 01777), 0);
    if (c.folderOfSecondUser) {
      ASSERT_EQ(chown(shared.path().c_str(), kSecondUser, kSecondGroup), 0);
    }
    const std::filesystem::path link = shared.path() / kName;
    const std::filesystem::path target = elsewhere.path() / c.linkTo;
    if (c.plantedBySecondUser) {
      const ChildReport planted = RunInChild([&]() -> std::string {
        if (std::string why = BecomeSecondUser(); !why.empty()) return why;
        return symlink(target.c_str(), link.c_str()) == 0 ? "" : strerror(errno);
      });
      ExpectChildHeld(planted);
      if (::testing::Test::IsSkipped()) return;
    } else {
      ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    }

    const Message message = SaveLines(shared.path(), 3);
    EXPECT_EQ(message, c.message == kSaved ? kSaved : NotSavedIn(c.message, shared.path()));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    if (c.message == kSaved) {
      EXPECT_EQ(Entries(elsewhere.path()).size(), 1u);
      EXPECT_NE(FileBytes(target), "the saver's own\n");
    } else {
      EXPECT_EQ(FileBytes(mine), "the saver's own\n");
      EXPECT_EQ(Entries(elsewhere.path()), std::vector<std::string>{"mine.txt"});
    }
    EXPECT_EQ(Entries(shared.path()), std::vector<std::string>{"결과저장.txt"});
  }
}

}  // namespace
}  // namespace kodelcalc

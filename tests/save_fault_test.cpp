// Saves that fail, made to fail in ways that hold for root too (CI runs as
// root, which file permissions do not bind): immutable files and folders,
// read-only and full file systems mounted in a private mount namespace, and
// a save killed between writing its temporary file and replacing the file.
// Each keeps the earlier file byte for byte and leaves no temporary file.
#include <errno.h>
#include <fcntl.h>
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
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "report/result_file_writer.h"
#include "temporary_folder.h"

namespace kodelcalc {
namespace {

using testing::FileBytes;
using testing::TemporaryFolder;

const NumberSeparators kKorean{".", ","};
const std::filesystem::path kName(u8"결과저장.txt");
const Message kSaved{"'결과저장.txt' 로 저장되었습니다.", MessageKind::Information};
const Message kNotSaved{"결과를 '결과저장.txt' 로 저장하지 못했습니다.",
                        MessageKind::Error};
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

TEST(SaveFaults, FolderWithoutWriteAccessKeepsTheEarlierFile) {
  TemporaryFolder folder;
  ASSERT_EQ(SaveLines(folder.path(), 5), kSaved);
  const std::string earlier = FileBytes(folder.path() / kName);
  Message message;
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
    message = SaveLines(folder.path(), 3);
    chmod(folder.path().c_str(), 0755);
  } else {
    // Root writes into any folder whatever its mode, but not an immutable one.
    const Immutable locked(folder.path());
    if (!locked.active()) GTEST_SKIP() << locked.reason();
    message = SaveLines(folder.path(), 3);
  }
  EXPECT_EQ(message, kNotSaved);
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
    return Differences(SaveLines(disk, 3), kNotSaved, disk, earlier);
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
  EXPECT_EQ(message, kNotSaved);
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
    std::string failures = Differences(SaveLines(disk, 10000), kNotSaved, disk, earlier);
    // The failed save gave its space back: a small save fits again.
    if (SaveLines(disk, 6) != kSaved) failures += "a later small save failed\n";
    return failures;
  }));
}

// Kills the calling process, without any handler running, as soon as it
// makes the system call `number`; gives false when the system cannot.
bool KillAtSystemCall(long number) {
#if defined(__x86_64__)
  constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
#ifdef SECCOMP_RET_KILL_PROCESS
  constexpr unsigned kKill = SECCOMP_RET_KILL_PROCESS;
#else
  constexpr unsigned kKill = SECCOMP_RET_KILL;
#endif
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 1),
      BPF_STMT(BPF_RET | BPF_K, kKill),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

struct Interruption {
  const char* when;
  long systemCall;
};

TEST(SaveFaults, SaveKilledBeforeReplacingKeepsTheEarlierFile) {
  const Interruption interruptions[] = {
      {"written, before it reaches the disk", SYS_fsync},
#ifdef SYS_rename
      {"on the disk, before the rename", SYS_rename},
#else
      {"on the disk, before the rename", SYS_renameat},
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

}  // namespace
}  // namespace kodelcalc

// ReplaceFileContent with POSIX files. The usual way: write a temporary
// file beside the file, give it the file's owner, group, extended
// attributes and mode, flush it, rename it over the file and flush the
// folder, so that the name holds the whole old or the whole new file
// whatever happens. The other way, where a rename would change what the
// file is or cannot be made: rewrite the file itself, with its old content
// kept in a copy beside it (or in memory) to put back.
//
// Every call works relative to the folder's descriptor, opened without
// the right to list it (O_PATH), so no path longer than the system's limit
// is ever made and a folder renamed meanwhile is still the one written.
//
// An existing file is locked while a save works on it with a write lock
// of the descriptor opened to write it (an open file description lock,
// which only a writer can take), so that two saves never write it at
// once. A reader can hold only a read lock: that leaves the rename alone,
// which never touches the file the reader has open, and holds back only a
// rewrite in place, which would change what the reader reads.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "report/file_replacement.h"

namespace kodelcalc {
namespace {

// Linux follows at most 40 links in one path; a longer chain is a loop.
constexpr int kMostLinksFollowed = 40;

constexpr off_t kMostBytesKept = static_cast<off_t>(kMostBytesRewrittenInPlace);

// How long a save waits for another save that holds the file, and how
// often it looks again meanwhile.
constexpr std::chrono::milliseconds kLongestWaitForAnotherSave{1000};
constexpr std::chrono::milliseconds kWaitBetweenTries{10};

ReplaceOutcome OutcomeOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return ReplaceOutcome::NoWriteAccess;
    case ENOSPC:
    case EDQUOT:
      return ReplaceOutcome::DiskFull;
    case EISDIR:
      return ReplaceOutcome::FolderHasTheName;
    case ENOENT:
    case ENOTDIR:
      return ReplaceOutcome::FolderMissing;
    case EWOULDBLOCK:
      return ReplaceOutcome::FileInUse;
    case EIO:
      return ReplaceOutcome::InputOutputError;
    case ELOOP:
      return ReplaceOutcome::TooManyLinks;
    case ENAMETOOLONG:
      return ReplaceOutcome::NameTooLong;
    default:
      return ReplaceOutcome::OtherFailure;
  }
}

// An open file descriptor, closed when the object goes.
class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }

  int get() const { return descriptor_; }
  bool valid() const { return descriptor_ >= 0; }

  // Closes it now; false when the data written did not reach the file (a
  // full disk may show only here).
  bool Close() { return close(std::exchange(descriptor_, -1)) == 0; }

 private:
  int descriptor_;
};

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Whether Linux, with fs.protected_symlinks on as Debian and Ubuntu have
// it, lets this process follow the link `link` in `folder` (relative to
// the folder `base`): not in a sticky folder that everyone may write when
// the link is neither this user's nor the folder owner's, since another
// user may have planted it there to make the save write where they chose.
bool MayFollow(const struct stat& link, int base, const std::filesystem::path& folder) {
  if (link.st_uid == geteuid()) return true;
  struct stat status {};
  if (fstatat(base, folder.c_str(), &status, 0) != 0) return false;
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  return (status.st_mode & kShared) != kShared || status.st_uid == link.st_uid;
}

// The file that `name` names once its symbolic links are followed, and
// whether it exists.
struct ResolvedFile {
  std::filesystem::path path;         // relative to the folder the name is in, or absolute
  std::optional<struct stat> status;  // nothing when the file is missing
};

// Follows the chain of links at `name` in the folder `base` as opening it
// would, each link read relative to its own folder. Gives the outcome
// instead when the chain ends nowhere a file can be, is longer than Linux
// follows (TooManyLinks, as for a link to itself), or passes a link that
// may not be followed.
std::optional<ResolvedFile> Resolve(int base, const std::filesystem::path& name,
                                    ReplaceOutcome& failure) {
  std::filesystem::path path = name;
  for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
    struct stat status {};
    if (fstatat(base, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return ResolvedFile{path, std::nullopt};
      failure = OutcomeOf(errno);
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return ResolvedFile{path, status};
    if (!MayFollow(status, base, FolderOf(path))) {
      failure = ReplaceOutcome::NoWriteAccess;
      return std::nullopt;
    }
    std::string link(PATH_MAX, '\0');
    const ssize_t length = readlinkat(base, path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) {
      failure = length < 0 ? OutcomeOf(errno) : ReplaceOutcome::NameTooLong;
      return std::nullopt;
    }
    link.resize(static_cast<std::size_t>(length));
    // A relative link starts in the link's folder.
    path = path.parent_path() / std::filesystem::path(link);
  }
  failure = ReplaceOutcome::TooManyLinks;
  return std::nullopt;
}

// The files a save keeps beside the file `name` are named "." and the
// name, ".", the id of the process that wrote it, ".", an attempt number
// and ".tmp" for a temporary file or ".bak" for a whole copy of the old
// content.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kCopySuffix = ".bak";

std::string NameBeside(const std::string& name, pid_t id, int attempt, std::string_view suffix) {
  return "." + name + "." + std::to_string(id) + "." + std::to_string(attempt) +
         std::string(suffix);
}

// The id of the process that wrote `entry`, when it is the name of a file
// with `suffix` that a save kept beside the file `name`.
std::optional<pid_t> WriterOf(std::string_view entry, const std::string& name,
                              std::string_view suffix) {
  const std::string stem = "." + name + ".";
  if (!entry.starts_with(stem) || !entry.ends_with(suffix)) return std::nullopt;
  entry.remove_prefix(stem.size());
  entry.remove_suffix(suffix.size());
  pid_t id = 0;
  const auto [idEnd, parsed] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
  if (parsed != std::errc() || id <= 0 || idEnd == entry.data() + entry.size() ||
      *idEnd != '.') {
    return std::nullopt;
  }
  const std::string_view attempt = entry.substr(
      static_cast<std::size_t>(idEnd - entry.data()) + 1);
  if (attempt.empty() || attempt.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  return id;
}

// The names of the entries of `folder`; none when the folder may not be
// listed.
std::vector<std::string> EntriesOf(int folder) {
  std::vector<std::string> names;
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return names;
  DIR* const entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return names;
  }
  while (const dirent* entry = readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(entries);
  return names;
}

// Flushes the entries of a folder to the disk once a file in it has
// taken its name: through the folder itself, opened to read it; where it
// may not be read (a folder the user may write but not list), through the
// whole file system it is on, since Linux flushes a folder only by a
// descriptor that may read it. Made before the file in it is closed.
class FolderFlush {
 public:
  FolderFlush(int folder, int fileInIt)
      : descriptor_(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!descriptor_.valid() && fileInIt >= 0) {
      descriptor_ = Descriptor(fcntl(fileInIt, F_DUPFD_CLOEXEC, 0));
      wholeFileSystem_ = true;
    }
  }

  // Some file systems cannot flush a folder; the file took its name all the
  // same.
  void Run() const {
    if (!descriptor_.valid()) return;
    if (wholeFileSystem_) {
      syncfs(descriptor_.get());
    } else {
      fsync(descriptor_.get());
    }
  }

 private:
  Descriptor descriptor_;
  bool wholeFileSystem_ = false;
};

// Creates a file of a name of its own with `suffix` beside the file `name`
// in `folder`, of `mode` less the umask, and gives its descriptor, or -1.
int CreateBeside(int folder, const std::string& name, std::string_view suffix, mode_t mode,
                 std::string& created) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = NameBeside(name, getpid(), attempt, suffix);
    const int descriptor = openat(folder, created.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAllAt(int descriptor, std::string_view bytes) {
  off_t offset = 0;
  while (!bytes.empty()) {
    const ssize_t written = pwrite(descriptor, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

// The whole content of a plain file; nothing when it cannot be read or is
// larger than a save keeps, and `failure` says which.
std::optional<std::string> ReadAllKept(int descriptor, ReplaceOutcome& failure) {
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t got = pread(descriptor, buffer, sizeof buffer,
                              static_cast<off_t>(content.size()));
    if (got == 0) return content;
    if (got < 0) {
      if (errno == EINTR) continue;
      failure = OutcomeOf(errno);
      return std::nullopt;
    }
    if (static_cast<off_t>(content.size()) + got > kMostBytesKept) {
      failure = ReplaceOutcome::FileTooLarge;
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

// The file behind `descriptor` holds exactly `bytes`, on the disk. The new
// bytes come first and the cut after, so that a kill in between leaves the
// new content followed by the old one's tail, never a file cut short.
bool Rewrite(int descriptor, std::string_view bytes) {
  return WriteAllAt(descriptor, bytes) &&
         ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 &&
         fsync(descriptor) == 0;
}

// Removes the copy `name` in `folder`, open as `descriptor`, that a save no
// longer needs; when it cannot be removed it is emptied, and an empty copy
// is never put back.
void RemoveCopy(int folder, const std::string& name, int descriptor) {
  if (unlinkat(folder, name.c_str(), 0) != 0) ftruncate(descriptor, 0);
}

// The old content of a file that a save rewrites in place, kept beside it
// as ".<name>.<pid>.<n>.bak" for the next save to put back should this one
// be killed. The copy takes that name only once it is whole and on the
// disk; until then it is a temporary file, which the next save removes.
class KeptCopy {
 public:
  // Keeps `content`, unless it is empty or the folder takes no copy.
  KeptCopy(int folder, const std::string& name, std::string_view content) : folder_(folder) {
    if (content.empty()) return;
    std::string temporary;
    Descriptor descriptor(CreateBeside(folder, name, kTemporarySuffix, 0600, temporary));
    if (!descriptor.valid()) return;
    std::string copy = temporary.substr(0, temporary.size() - kTemporarySuffix.size()) +
                       std::string(kCopySuffix);
    if (WriteAllAt(descriptor.get(), content) && fsync(descriptor.get()) == 0 &&
        renameat(folder, temporary.c_str(), folder, copy.c_str()) == 0) {
      FolderFlush(folder, descriptor.get()).Run();
      name_ = std::move(copy);
      descriptor_ = std::move(descriptor);
    } else {
      unlinkat(folder, temporary.c_str(), 0);
    }
  }

  // The file is whole again, with the new content or the old one.
  void Discard() {
    if (descriptor_.valid()) RemoveCopy(folder_, name_, descriptor_.get());
  }

 private:
  int folder_;
  std::string name_;
  Descriptor descriptor_;  // invalid when nothing is kept
};

// Settles what saves of the file `name` that were killed left in `folder`:
// a temporary file of a process that no longer runs (or bears this
// process's id, which can then only come from an earlier process) is
// removed. A copy of an old content is put back into `file`, open and
// locked, and removed; with no `file` (-1) it is only removed. Since saves
// keep copies only while they hold the file's lock, no copy found under it
// belongs to a save still running. Only a plain file of this user's, of
// one name and of a sane size is a copy: a link, a pipe, a device or
// another user's file is left alone. An empty copy is one whose save ended
// well but could not remove it.
void SettleLeftovers(int folder, const std::string& name, int file) {
  for (const std::string& entry : EntriesOf(folder)) {
    if (const std::optional<pid_t> writer = WriterOf(entry, name, kTemporarySuffix)) {
      if (*writer == getpid() || (kill(*writer, 0) != 0 && errno == ESRCH)) {
        unlinkat(folder, entry.c_str(), 0);
      }
      continue;
    }
    if (!WriterOf(entry, name, kCopySuffix)) continue;
    const Descriptor copy(openat(folder, entry.c_str(),
                                 O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!copy.valid() || fstat(copy.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != geteuid() || status.st_nlink != 1 || status.st_size > kMostBytesKept) {
      continue;
    }
    if (file >= 0 && status.st_size > 0) {
      ReplaceOutcome unread = ReplaceOutcome::OtherFailure;
      const std::optional<std::string> old = ReadAllKept(copy.get(), unread);
      if (!old || !Rewrite(file, *old)) continue;
    }
    RemoveCopy(folder, entry, copy.get());
  }
}

// The names of the extended attributes of an open file; none where the
// file system has none, nothing when they cannot be read.
std::optional<std::vector<std::string>> AttributeNames(int descriptor) {
  for (;;) {
    const ssize_t size = flistxattr(descriptor, nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::vector<std::string>{};
      return std::nullopt;
    }
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = flistxattr(descriptor, list.data(), list.size());
    if (got < 0) {
      if (errno == ERANGE) continue;  // one was added meanwhile
      return std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t start = 0; start < static_cast<std::size_t>(got);) {
      const std::size_t end = list.find('\0', start);
      names.push_back(list.substr(start, end - start));
      start = end + 1;
    }
    return names;
  }
}

// The value of the extended attribute `name` of an open file, or nothing.
std::optional<std::string> AttributeValue(int descriptor, const std::string& name) {
  for (;;) {
    const ssize_t size = fgetxattr(descriptor, name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = fgetxattr(descriptor, name.c_str(), value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

// Gives the open file `to` the extended attributes of the open file `from`
// and no others; false when one cannot be given or taken. A value that `to`
// has already (such as a security label that every new file gets) stays.
bool CopyAttributes(int from, int to) {
  const std::optional<std::vector<std::string>> names = AttributeNames(from);
  const std::optional<std::vector<std::string>> present = AttributeNames(to);
  if (!names || !present) return false;
  for (const std::string& name : *present) {
    if (std::find(names->begin(), names->end(), name) == names->end() &&
        fremovexattr(to, name.c_str()) != 0) {
      return false;
    }
  }
  for (const std::string& name : *names) {
    const std::optional<std::string> value = AttributeValue(from, name);
    if (!value) return false;
    if (AttributeValue(to, name) == value) continue;
    if (fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  return true;
}

// The existing file as a save works on it: open, locked, and what it is.
struct ExistingFile {
  Descriptor descriptor;
  struct stat status {};
};

// Gives the new file behind `descriptor` the owner, group, extended
// attributes and mode of `old`.
bool GiveIdentity(int descriptor, const ExistingFile& old) {
  struct stat created {};
  if (fstat(descriptor, &created) != 0) return false;
  // The owner first: changing it may clear the set-id bits of the mode and
  // a file capability.
  if ((created.st_uid != old.status.st_uid || created.st_gid != old.status.st_gid) &&
      fchown(descriptor, old.status.st_uid, old.status.st_gid) != 0) {
    return false;
  }
  // An access ACL sets the group bits of the mode; the old mode has them.
  return CopyAttributes(old.descriptor.get(), descriptor) &&
         fchmod(descriptor, old.status.st_mode & 07777) == 0;
}

// Replaces the file `name` in `folder` by a new file in one rename; the new
// file takes the identity of `old`, when the file exists. Any outcome but
// Replaced changes nothing: the new file could not be made, could not be
// given the old identity, or could not take the name.
ReplaceOutcome ReplaceByRename(int folder, const std::string& name, const ExistingFile* old,
                               std::string_view bytes) {
  std::string temporary;
  // A new file gets the mode a direct write would give it; a replacing one
  // stays its owner's alone until it has the old file's identity.
  Descriptor descriptor(CreateBeside(folder, name, kTemporarySuffix, old ? 0600 : 0666, temporary));
  if (!descriptor.valid()) return OutcomeOf(errno);
  // A full disk may show only when the data reach it: at fsync or close.
  bool done = (!old || GiveIdentity(descriptor.get(), *old)) &&
              WriteAllAt(descriptor.get(), bytes) && fsync(descriptor.get()) == 0;
  int error = done ? 0 : errno;
  const FolderFlush flush(folder, descriptor.get());
  if (!descriptor.Close() && done) {
    done = false;
    error = errno;
  }
  if (done) {
    if (renameat(folder, temporary.c_str(), folder, name.c_str()) == 0) {
      // So that the rename outlasts a power cut.
      flush.Run();
      return ReplaceOutcome::Replaced;
    }
    error = errno;
  }
  unlinkat(folder, temporary.c_str(), 0);
  return OutcomeOf(error);
}

// Rewrites the existing file itself. Its old content is kept first in a
// copy beside it, which a killed save leaves for the next one to put back,
// or only in memory when the folder takes no copy: then a kill between the
// write and the cut leaves the new content followed by the old one's tail.
// A write that fails puts the old content back.
ReplaceOutcome ReplaceInPlace(int folder, const std::string& name, const ExistingFile& file,
                              std::string_view bytes) {
  const int descriptor = file.descriptor.get();
  if (file.status.st_size > kMostBytesKept) return ReplaceOutcome::FileTooLarge;
  ReplaceOutcome unread = ReplaceOutcome::OtherFailure;
  const std::optional<std::string> old = ReadAllKept(descriptor, unread);
  if (!old) return unread;
  KeptCopy copy(folder, name, *old);
  if (Rewrite(descriptor, bytes)) {
    copy.Discard();
    return ReplaceOutcome::Replaced;
  }
  const int error = errno;
  // Old content goes where it was: a full disk has room for it, since the
  // file held it before.
  if (Rewrite(descriptor, *old)) copy.Discard();
  return OutcomeOf(error);
}

// How a save's write lock on the file went.
enum class WriteLock {
  Held,
  Unguarded,     // the file system has no such locks: the save goes on without
  HeldByReader,  // others hold read locks, no save holds the file
  HeldByWriter,  // another save, or another writer, holds the file
};

// Takes the write lock of the whole file, open for writing as `descriptor`,
// without waiting.
WriteLock TakeWriteLock(int descriptor) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fcntl(descriptor, F_OFD_SETLK, &lock) == 0) return WriteLock::Held;
  if (errno != EAGAIN && errno != EACCES) return WriteLock::Unguarded;
  // Saves lock the whole file for writing, so where a read lock is held no
  // save holds the file.
  struct flock other {};
  other.l_type = F_WRLCK;
  other.l_whence = SEEK_SET;
  if (fcntl(descriptor, F_OFD_GETLK, &other) == 0 && other.l_type == F_RDLCK) {
    return WriteLock::HeldByReader;
  }
  return WriteLock::HeldByWriter;
}

// One try of ReplaceFileContent in the folder `base`. FileInUse changes
// nothing, so the caller may try again.
ReplaceOutcome ReplaceOnce(int base, const std::filesystem::path& target,
                           std::string_view bytes) {
  ReplaceOutcome failure = ReplaceOutcome::OtherFailure;
  const std::optional<ResolvedFile> resolved = Resolve(base, target, failure);
  if (!resolved) return failure;
  if (resolved->status) {
    if (S_ISDIR(resolved->status->st_mode)) return ReplaceOutcome::FolderHasTheName;
    if (!S_ISREG(resolved->status->st_mode)) return ReplaceOutcome::OtherFailure;
  }
  // The folder of the file that links lead to, if any; the folder itself
  // when the name is in it.
  Descriptor opened;
  int folder = base;
  if (resolved->path.has_parent_path()) {
    opened = Descriptor(openat(base, resolved->path.parent_path().c_str(),
                               O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!opened.valid()) return OutcomeOf(errno);
    folder = opened.get();
  }
  const std::string name = resolved->path.filename().string();

  if (!resolved->status) {
    const ReplaceOutcome created = ReplaceByRename(folder, name, nullptr, bytes);
    if (created == ReplaceOutcome::Replaced) SettleLeftovers(folder, name, -1);
    return created;
  }

  // A file that may not be written is refused here, as a direct write to
  // it would be; so is one that may not be read, whose old content a
  // rewrite in place could not keep.
  ExistingFile file;
  file.descriptor = Descriptor(openat(folder, name.c_str(),
                                      O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.descriptor.valid()) return OutcomeOf(errno);
  const WriteLock lock = TakeWriteLock(file.descriptor.get());
  if (lock == WriteLock::HeldByWriter) return ReplaceOutcome::FileInUse;
  // The name must still be this file: a save that held the lock until now
  // may have renamed its own file into place.
  struct stat named {};
  if (fstat(file.descriptor.get(), &file.status) != 0 ||
      fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
    return OutcomeOf(errno);
  }
  if (!S_ISREG(file.status.st_mode)) return ReplaceOutcome::OtherFailure;
  if (named.st_dev != file.status.st_dev || named.st_ino != file.status.st_ino) {
    return ReplaceOutcome::FileInUse;
  }
  // What killed saves left is settled only under the lock, which a save
  // that keeps a copy holds.
  if (lock != WriteLock::HeldByReader) SettleLeftovers(folder, name, file.descriptor.get());

  // A rename would part the other names of a file of several hard links
  // from the new content.
  if (file.status.st_nlink == 1 &&
      ReplaceByRename(folder, name, &file, bytes) == ReplaceOutcome::Replaced) {
    return ReplaceOutcome::Replaced;
  }
  // A rewrite in place would change what the readers read, and nothing
  // keeps another save out meanwhile: it waits for the readers.
  if (lock == WriteLock::HeldByReader) return ReplaceOutcome::FileInUse;
  return ReplaceInPlace(folder, name, file, bytes);
}

// ReplaceOnce until it is done, fails for another reason than a file in
// use, or has waited long enough for the save or the readers that hold the
// file.
ReplaceOutcome ReplaceWaiting(int base, const std::filesystem::path& target,
                              std::string_view bytes) {
  const auto deadline = std::chrono::steady_clock::now() + kLongestWaitForAnotherSave;
  for (;;) {
    const ReplaceOutcome outcome = ReplaceOnce(base, target, bytes);
    if (outcome != ReplaceOutcome::FileInUse || std::chrono::steady_clock::now() >= deadline) {
      return outcome;
    }
    std::this_thread::sleep_for(kWaitBetweenTries);
  }
}

}  // namespace

ReplaceOutcome ReplaceFileContent(const ResultFolder& folder, const std::filesystem::path& name,
                                  std::string_view bytes) {
  if (folder.held() >= 0) return ReplaceWaiting(folder.held(), name, bytes);
  const std::filesystem::path& path = folder.path();
  const Descriptor opened(
      open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!opened.valid()) return OutcomeOf(errno);
  return ReplaceWaiting(opened.get(), name, bytes);
}

ReplaceOutcome ReplaceFileContent(const std::filesystem::path& target,
                                  std::string_view bytes) {
  return ReplaceFileContent(ResultFolder(target.parent_path()), target.filename(), bytes);
}

}  // namespace kodelcalc

// ReplaceFileContent with POSIX files. The usual way: write a temporary
// file beside the file, give it the file's mode, owner and group, flush it,
// rename it over the file and flush the folder, so that the name holds the
// whole old or the whole new file whatever happens. The other way, where a
// rename would change what the file is or cannot be made: rewrite the file
// itself, with its old content kept in a copy beside it (or in memory) to
// put back.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <optional>
#include <string>
#include <system_error>

#include "report/file_replacement.h"

namespace kodelcalc {
namespace {

// Linux follows at most 40 links in one path; a longer chain is a loop.
constexpr int kMostLinksFollowed = 40;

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
    default:
      return ReplaceOutcome::OtherFailure;
  }
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The file that `target` names once its symbolic links are followed, and
// what it is now.
struct ResolvedFile {
  std::filesystem::path path;
  std::optional<struct stat> status;  // nothing when the file is missing
};

// Follows the chain of links at `target` as opening it would, each link
// read relative to its own folder. Gives the outcome instead when the chain
// ends nowhere a file can be.
std::optional<ResolvedFile> Resolve(const std::filesystem::path& target,
                                    ReplaceOutcome& failure) {
  std::filesystem::path path = target;
  for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return ResolvedFile{path, std::nullopt};
      failure = OutcomeOf(errno);
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return ResolvedFile{path, status};
    std::string link(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) {
      failure = length < 0 ? OutcomeOf(errno) : ReplaceOutcome::OtherFailure;
      return std::nullopt;
    }
    link.resize(static_cast<std::size_t>(length));
    // A relative link starts in the link's folder.
    path = path.parent_path() / std::filesystem::path(link);
  }
  failure = ReplaceOutcome::OtherFailure;
  return std::nullopt;
}

// The start of the names of the files a save keeps beside `file`: then
// come the id of the process that wrote it, ".", an attempt number and
// ".tmp" for a temporary file or ".bak" for a copy of the old content.
std::string StemBeside(const std::filesystem::path& file) {
  return "." + file.filename().string() + ".";
}

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kCopySuffix = ".bak";

// Creates a file of a name of its own beside `file`, of `mode` less the
// umask, and gives its descriptor, or -1.
int CreateBeside(const std::filesystem::path& file, std::string_view suffix,
                 mode_t mode, std::filesystem::path& created) {
  const std::string stem = StemBeside(file) + std::to_string(getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = file;
    created.replace_filename(stem + std::to_string(attempt) + std::string(suffix));
    const int descriptor =
        open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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

std::optional<std::string> ReadAll(int descriptor) {
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t got = pread(descriptor, buffer, sizeof buffer,
                              static_cast<off_t>(content.size()));
    if (got == 0) return content;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

// The file behind `descriptor` holds exactly `bytes`, on the disk.
bool Rewrite(int descriptor, std::string_view bytes) {
  return WriteAllAt(descriptor, bytes) &&
         ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 &&
         fsync(descriptor) == 0;
}

// Flushes a folder's entries, so that a rename in it outlasts a power cut.
// Some file systems cannot; the file is replaced all the same.
void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

// Puts the old content kept in `copy` back into `file`, whose rewrite in
// place a killed save left unfinished, and removes the copy. A copy that
// cannot be put back stays for the next save.
void PutBackCopy(const std::filesystem::path& file, const std::filesystem::path& copy) {
  const int source = open(copy.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return;
  const std::optional<std::string> old = ReadAll(source);
  close(source);
  if (!old) return;
  const int descriptor = open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) {
    // The file is gone since: nothing to put back.
    if (errno == ENOENT) unlink(copy.c_str());
    return;
  }
  const bool restored = Rewrite(descriptor, *old);
  if (close(descriptor) == 0 && restored) unlink(copy.c_str());
}

// Settles what saves of `file` that were killed left beside it: those of
// processes that no longer run, and those bearing this process's id, which
// can only come from an earlier process of the same id, since this one
// settles its own. A temporary file is removed; a copy of the old content
// is put back first. The files of a save still running in another process
// are kept.
void SettleAbandonedFiles(const std::filesystem::path& file) {
  const std::string stem = StemBeside(file);
  std::error_code error;
  std::filesystem::directory_iterator entry(FolderOf(file), error);
  for (; !error && entry != std::filesystem::directory_iterator();
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    const bool temporary = name.ends_with(kTemporarySuffix);
    if (!name.starts_with(stem) || !(temporary || name.ends_with(kCopySuffix))) {
      continue;
    }
    const char* idStart = name.data() + stem.size();
    pid_t id = 0;
    const auto [idEnd, parsed] =
        std::from_chars(idStart, name.data() + name.size(), id);
    if (parsed != std::errc() || idEnd == idStart || *idEnd != '.' || id <= 0) {
      continue;
    }
    if (id != getpid() && !(kill(id, 0) != 0 && errno == ESRCH)) continue;
    if (temporary) {
      unlink(entry->path().c_str());
    } else {
      PutBackCopy(file, entry->path());
    }
  }
}

// Replaces `file` by a new file of its mode, owner and group (`old`, when
// the file exists) in one rename. Any outcome but Replaced changes nothing:
// the new file could not be made, could not be given the old identity, or
// could not take the name.
ReplaceOutcome ReplaceByRename(const std::filesystem::path& file,
                               const std::optional<struct stat>& old,
                               std::string_view bytes) {
  std::filesystem::path temporary;
  // A new file gets the mode a direct write would give it; a replacing one
  // stays its owner's alone until it has the old file's identity.
  const int descriptor = CreateBeside(file, kTemporarySuffix, old ? 0600 : 0666, temporary);
  if (descriptor < 0) return OutcomeOf(errno);
  bool done = true;
  if (old) {
    struct stat created {};
    done = fstat(descriptor, &created) == 0;
    // The owner first: changing it may clear the set-id bits of the mode.
    if (done && (created.st_uid != old->st_uid || created.st_gid != old->st_gid)) {
      done = fchown(descriptor, old->st_uid, old->st_gid) == 0;
    }
    done = done && fchmod(descriptor, old->st_mode & 07777) == 0;
  }
  // A full disk may show only when the data reach it: at fsync or close.
  done = done && WriteAllAt(descriptor, bytes) && fsync(descriptor) == 0;
  int error = done ? 0 : errno;
  if (close(descriptor) != 0 && done) {
    done = false;
    error = errno;
  }
  if (done) {
    if (rename(temporary.c_str(), file.c_str()) == 0) {
      SyncFolder(FolderOf(file));
      return ReplaceOutcome::Replaced;
    }
    error = errno;
  }
  unlink(temporary.c_str());
  return OutcomeOf(error);
}

// Rewrites the existing `file` itself. Its old content is kept first in a
// copy beside it, flushed, which a killed save leaves for the next one to
// put back, or only in memory when the folder takes no copy. A write that
// fails puts the old content back.
ReplaceOutcome ReplaceInPlace(const std::filesystem::path& file, std::string_view bytes) {
  const int descriptor = open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return OutcomeOf(errno);
  const std::optional<std::string> old = ReadAll(descriptor);
  if (!old) {
    const int error = errno;
    close(descriptor);
    return OutcomeOf(error);
  }

  std::filesystem::path copy;
  const int copyDescriptor = CreateBeside(file, kCopySuffix, 0600, copy);
  bool copied = false;
  if (copyDescriptor >= 0) {
    copied = WriteAllAt(copyDescriptor, *old) && fsync(copyDescriptor) == 0;
    copied = close(copyDescriptor) == 0 && copied;
    if (copied) {
      SyncFolder(FolderOf(file));
    } else {
      unlink(copy.c_str());
    }
  }

  if (Rewrite(descriptor, bytes)) {
    close(descriptor);
    if (copied) unlink(copy.c_str());
    return ReplaceOutcome::Replaced;
  }
  const int error = errno;
  // Old content goes where it was: a full disk has room for it, since the
  // file held it before.
  const bool restored = Rewrite(descriptor, *old);
  close(descriptor);
  if (copied && restored) unlink(copy.c_str());
  return OutcomeOf(error);
}

}  // namespace

ReplaceOutcome ReplaceFileContent(const std::filesystem::path& target,
                                  std::string_view bytes) {
  ReplaceOutcome failure = ReplaceOutcome::OtherFailure;
  const std::optional<ResolvedFile> resolved = Resolve(target, failure);
  if (!resolved) return failure;
  const std::filesystem::path& file = resolved->path;
  const std::optional<struct stat>& old = resolved->status;
  if (old) {
    if (S_ISDIR(old->st_mode)) return ReplaceOutcome::FolderHasTheName;
    if (!S_ISREG(old->st_mode)) return ReplaceOutcome::OtherFailure;
    // A file that may not be written stays as it is, as a direct write to
    // it would have been refused.
    if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
      return OutcomeOf(errno);
    }
  }
  SettleAbandonedFiles(file);

  // A rename would part the other names of a file of several hard links
  // from the new content.
  if (!old || old->st_nlink == 1) {
    const ReplaceOutcome renamed = ReplaceByRename(file, old, bytes);
    if (renamed == ReplaceOutcome::Replaced || !old) return renamed;
  }
  return ReplaceInPlace(file, bytes);
}

}  // namespace kodelcalc

// ReplaceFileContent with POSIX files: write a temporary file, flush it to
// the disk, and rename it over the target, which is atomic on one file
// system.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <string>
#include <system_error>

#include "report/file_replacement.h"

namespace kodelcalc {
namespace {

// The start of the names of the temporary files beside `target`: then come
// the id of the process that wrote it, ".", an attempt number and ".tmp".
std::string TemporaryStem(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".";
}

// Creates a temporary file of a name of its own beside `target` and gives
// its descriptor, or -1.
int CreateTemporaryBeside(const std::filesystem::path& target,
                          std::filesystem::path& temporary) {
  const std::string stem =
      TemporaryStem(target) + std::to_string(getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary.replace_filename(stem + std::to_string(attempt) + ".tmp");
    const int descriptor = open(temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

// Removes the temporary files that saves killed between writing and
// renaming left beside `target`: those of processes that no longer run, and
// those bearing this process's id, which can only come from an earlier
// process of the same id, since this one removes its own. A temporary file
// of a save still running in another process is kept.
void RemoveAbandonedTemporaries(const std::filesystem::path& target) {
  const std::string stem = TemporaryStem(target);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::error_code error;
  std::filesystem::directory_iterator entry(folder, error);
  for (; !error && entry != std::filesystem::directory_iterator();
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with(stem) || !name.ends_with(".tmp")) continue;
    const char* idStart = name.data() + stem.size();
    pid_t id = 0;
    const auto [idEnd, parsed] =
        std::from_chars(idStart, name.data() + name.size(), id);
    if (parsed != std::errc() || idEnd == idStart || *idEnd != '.' || id <= 0) {
      continue;
    }
    if (id == getpid() || (kill(id, 0) != 0 && errno == ESRCH)) {
      unlink(entry->path().c_str());
    }
  }
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool ReplaceFileContent(const std::filesystem::path& target,
                        std::string_view bytes) {
  // A file that may not be written stays as it is, as a direct write to it
  // would have been refused.
  if (access(target.c_str(), W_OK) != 0 && errno != ENOENT) return false;
  RemoveAbandonedTemporaries(target);

  std::filesystem::path temporary;
  const int descriptor = CreateTemporaryBeside(target, temporary);
  if (descriptor < 0) return false;
  // A full disk may show only when the data reach it: at fsync or close.
  bool written = WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
  written = close(descriptor) == 0 && written;
  if (written && rename(temporary.c_str(), target.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

}  // namespace kodelcalc

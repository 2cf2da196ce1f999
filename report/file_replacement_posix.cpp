// ReplaceFileContent with POSIX files: write a temporary file, flush it to
// the disk, and rename it over the target, which is atomic on one file
// system.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "report/file_replacement.h"

namespace kodelcalc {
namespace {

// Creates a temporary file of a name of its own beside `target` and gives
// its descriptor, or -1.
int CreateTemporaryBeside(const std::filesystem::path& target,
                          std::filesystem::path& temporary) {
  const std::string stem = "." + target.filename().string() + "." +
                           std::to_string(getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary.replace_filename(stem + std::to_string(attempt) + ".tmp");
    const int descriptor = open(temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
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

// ReplaceFileContent with WASI's files, which have no owners, modes, links
// to keep or locks: the bytes go to a new temporary file beside the file,
// which then takes the file's name in one rename, so that the name holds the
// whole old or the whole new content. In the browser the folder is the
// page's own, in memory, and each file completed there becomes a download.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "report/file_replacement.h"

namespace kodelcalc {
namespace {

ReplaceOutcome OutcomeOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOTCAPABLE:
      return ReplaceOutcome::NoWriteAccess;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ReplaceOutcome::DiskFull;
    case EISDIR:
      return ReplaceOutcome::FolderHasTheName;
    case ENOENT:
    case ENOTDIR:
      return ReplaceOutcome::FolderMissing;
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

ReplaceOutcome ReplaceFileContent(const std::filesystem::path& target,
                                  std::string_view bytes) {
  const std::string file = target.string();
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    return ReplaceOutcome::FolderMissing;
  }
  if (stat(file.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    return ReplaceOutcome::FolderHasTheName;
  }

  std::string temporary;
  int descriptor = -1;
  for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
    temporary = (folder / ("." + target.filename().string() + "." +
                           std::to_string(attempt) + ".tmp"))
                    .string();
    descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (descriptor < 0 && errno != EEXIST) return OutcomeOf(errno);
  }
  if (descriptor < 0) return ReplaceOutcome::OtherFailure;

  const bool written = WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
  const int writeError = errno;
  const bool closed = close(descriptor) == 0;
  if (!written || !closed) {
    unlink(temporary.c_str());
    return OutcomeOf(written ? errno : writeError);
  }
  if (rename(temporary.c_str(), file.c_str()) != 0) {
    const int renameError = errno;
    unlink(temporary.c_str());
    return OutcomeOf(renameError);
  }
  return ReplaceOutcome::Replaced;
}

ReplaceOutcome ReplaceFileContent(const ResultFolder& folder, const std::filesystem::path& name,
                                  std::string_view bytes) {
  return ReplaceFileContent(folder.path() / name, bytes);
}

}  // namespace kodelcalc

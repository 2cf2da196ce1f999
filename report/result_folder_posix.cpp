// The result folder on Linux: the working folder is held open from the
// start (O_PATH, which needs no right to list it), and its path for a
// message is asked of the system when the message is made.
#include "report/result_folder.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>

#include "report/absolute_path.h"

namespace kodelcalc {

struct ResultFolder::Held {
  explicit Held(int folder) : descriptor(folder) {}
  ~Held() { close(descriptor); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

  int descriptor;
};

namespace {

// The working folder's path, asked of the system itself (the standard
// library's current_path would bring its path code, which nothing else
// runs at start, into memory); empty when the system cannot tell it, as
// for a folder removed before the program started.
std::filesystem::path WorkingFolderPath() {
  std::string folder(256, '\0');
  while (getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) return {};
    folder.resize(folder.size() * 2);
  }
  folder.resize(std::char_traits<char>::length(folder.c_str()));
  return std::filesystem::path(std::move(folder));
}

// The path that Linux gives for the open folder `descriptor` now, or ""
// where it cannot (no /proc, or a path longer than a page). Linux ends the
// path of a removed folder with " (deleted)".
std::string PathNow(int descriptor) {
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  std::string path(4096, '\0');
  const ssize_t length = readlink(link.c_str(), path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace

ResultFolder::ResultFolder(std::filesystem::path path) : path_(std::move(path)) {}

ResultFolder ResultFolder::WorkingFolder() {
  ResultFolder folder(WorkingFolderPath());
  const int descriptor = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) folder.held_ = std::make_shared<const Held>(descriptor);
  return folder;
}

std::string ResultFolder::Shown() const {
  if (!held_) return FolderText(path_);
  struct stat status {};
  const bool removed = fstat(held_->descriptor, &status) == 0 && status.st_nlink == 0;
  std::string shown = PathNow(held_->descriptor);
  constexpr std::string_view kRemovedByLinux = " (deleted)";
  if (shown.empty()) {
    shown = path_.empty() ? "." : FolderText(path_);
  } else if (removed && shown.ends_with(kRemovedByLinux)) {
    shown.resize(shown.size() - kRemovedByLinux.size());
  }
  if (removed) shown += " (삭제됨)";
  return shown;
}

int ResultFolder::held() const { return held_ ? held_->descriptor : -1; }

}  // namespace kodelcalc

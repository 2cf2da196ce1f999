// The result folder where a folder is its path: on Windows, where no one
// may rename or remove the working folder of a running program, and under
// WASI, whose folders are the ones the host hands over.
#include "report/result_folder.h"

#include <system_error>
#include <utility>

#include "report/absolute_path.h"

namespace kodelcalc {

struct ResultFolder::Held {};

ResultFolder::ResultFolder(std::filesystem::path path) : path_(std::move(path)) {}

// Absolute, so that a failed save names it; empty, which is the working
// folder too, when the system cannot tell it.
ResultFolder ResultFolder::WorkingFolder() {
#if defined(__wasi__)
  return ResultFolder(AbsolutePath("").parent_path());
#else
  std::error_code unknown;
  return ResultFolder(std::filesystem::current_path(unknown));
#endif
}

std::string ResultFolder::Shown() const { return FolderText(path_); }

int ResultFolder::held() const { return -1; }

}  // namespace kodelcalc

#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#if defined(__wasi__)
#include <limits.h>
#include <unistd.h>
#endif

namespace kodelcalc {

// `path` made absolute against the working folder, as
// std::filesystem::absolute makes it; `path` itself when the working folder
// cannot be read. WebAssembly's standard library has no file system
// operations, so there the working folder comes from the C library.
//   "out" in /home/user -> "/home/user/out";  "/tmp" -> "/tmp"
inline std::filesystem::path AbsolutePath(const std::filesystem::path& path) {
#if defined(__wasi__)
  if (path.is_absolute()) return path;
  char working[PATH_MAX];
  if (getcwd(working, sizeof working) == nullptr) return path;
  return std::filesystem::path(working) / path;
#else
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute;
#endif
}

// The folder `path` as a message names it, in UTF-8: absolute, without "."
// or ".." steps and without a separator at the end.
//   "./sub/../out/" in /home/user -> "/home/user/out"
inline std::string FolderText(const std::filesystem::path& path) {
  std::filesystem::path shown = AbsolutePath(path).lexically_normal();
  if (!shown.has_filename() && shown.has_relative_path()) shown = shown.parent_path();
  const std::u8string text = shown.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace kodelcalc

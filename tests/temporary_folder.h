#pragma once

#if defined(__wasi__)
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#elif !defined(_WIN32)
#include <signal.h>
#include <sys/resource.h>
#endif

#include <algorithm>
#include <filesystem>
#if !defined(__wasi__)
#include <fstream>
#endif
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace kodelcalc::testing {

#if !defined(__wasi__)
// A new empty folder under the system's temporary folder, removed with all
// it holds when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const std::filesystem::path candidate =
          base / ("kodelcalc-" + std::to_string(random()));
      // Not created when the name is taken already.
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) {
        path_ = candidate;
      }
    }
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // The names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The paths of everything in the folder and its subfolders, relative to
  // it with "/" between names, sorted. Links are listed, not followed.
  std::vector<std::string> AllEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
      names.push_back(entry.path().lexically_relative(path_).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// The bytes of a file, or "(missing)" when it cannot be read.
inline std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "(missing)";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& file,
                       const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Makes the folder `folder`; false when it could not.
inline bool MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::create_directory(folder, error);
}

inline bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}
#else
// The same for WebAssembly, whose standard library has no file system
// operations and no file streams: the C library's calls, under the
// temporary folder that TMPDIR names.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const std::filesystem::path candidate =
          std::filesystem::path(base != nullptr ? base : "/tmp") /
          ("kodelcalc-" + std::to_string(random()));
      if (mkdir(candidate.c_str(), 0700) == 0) path_ = candidate;
    }
  }
  ~TemporaryFolder() { RemoveAll(path_); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names = NamesIn(path_);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  static std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (DIR* listing = opendir(folder.c_str())) {
      while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(listing);
    }
    return names;
  }
  static void RemoveAll(const std::filesystem::path& path) {
    struct stat status {};
    if (path.empty() || lstat(path.c_str(), &status) != 0) return;
    if (S_ISDIR(status.st_mode)) {
      for (const std::string& name : NamesIn(path)) RemoveAll(path / name);
      rmdir(path.c_str());
    } else {
      unlink(path.c_str());
    }
  }

  std::filesystem::path path_;
};

inline std::string FileBytes(const std::filesystem::path& file) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) return "(missing)";
  std::string bytes;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
    bytes.append(buffer, read);
  }
  std::fclose(in);
  return bytes;
}

inline void WriteBytes(const std::filesystem::path& file,
                       const std::string& bytes) {
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
}

inline bool MakeFolder(const std::filesystem::path& folder) {
  return mkdir(folder.c_str(), 0700) == 0;
}

inline bool IsFolder(const std::filesystem::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
#endif

#if !defined(_WIN32) && !defined(__wasi__)
// A write that stops half-way, as on a full disk: the process may write
// files of at most `bytes` bytes while the guard lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Past the limit write() fails with EFBIG instead of ending the process.
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }
  bool active() const { return active_; }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
  bool active_ = false;
};
#endif

}  // namespace kodelcalc::testing

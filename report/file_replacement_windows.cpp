// ReplaceFileContent with Windows files: write a temporary file beside the
// target, flush it to the disk, and move it over the target in one step
// (MoveFileExW, MOVEFILE_REPLACE_EXISTING). Every name is passed wide, so a
// Hangul name works whatever the system's code page.
#include <windows.h>

#include <algorithm>
#include <string>

#include "report/file_replacement.h"

namespace kodelcalc {
namespace {

// Creates a temporary file of a name of its own beside `target` and gives
// its handle, or INVALID_HANDLE_VALUE.
HANDLE CreateTemporaryBeside(const std::filesystem::path& target,
                             std::filesystem::path& temporary) {
  const std::wstring stem = L"." + target.filename().wstring() + L"." +
                            std::to_wstring(GetCurrentProcessId()) + L".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary.replace_filename(stem + std::to_wstring(attempt) + L".tmp");
    const HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
      return file;
    }
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto chunk =
        static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool ReplaceFileContent(const std::filesystem::path& target,
                        std::string_view bytes) {
  // A read-only file stays as it is, as a direct write to it would have
  // been refused.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }

  std::filesystem::path temporary;
  const HANDLE file = CreateTemporaryBeside(target, temporary);
  if (file == INVALID_HANDLE_VALUE) return false;
  // A full disk may show only when the data reach it.
  bool written = WriteAll(file, bytes) && FlushFileBuffers(file);
  written = CloseHandle(file) && written;
  if (written &&
      MoveFileExW(temporary.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace kodelcalc

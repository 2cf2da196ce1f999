// ReplaceFileContent with Windows files: write a temporary file beside the
// target, flush it to the disk, and move it over the target in one step
// (MoveFileExW, MOVEFILE_REPLACE_EXISTING). Every name is passed wide, so a
// Hangul name works whatever the system's code page.
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <system_error>

#include "report/file_replacement.h"

namespace kodelcalc {
namespace {

// The start of the names of the temporary files beside `target`: then come
// the id of the process that wrote it, ".", an attempt number and ".tmp".
std::wstring TemporaryStem(const std::filesystem::path& target) {
  return L"." + target.filename().wstring() + L".";
}

// Creates a temporary file of a name of its own beside `target` and gives
// its handle, or INVALID_HANDLE_VALUE.
HANDLE CreateTemporaryBeside(const std::filesystem::path& target,
                             std::filesystem::path& temporary) {
  const std::wstring stem =
      TemporaryStem(target) + std::to_wstring(GetCurrentProcessId()) + L".";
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

// True when a process of this id runs (or exists and may not be opened).
bool ProcessRuns(DWORD id) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

// Removes the temporary files that saves killed between writing and moving
// left beside `target`: those of processes that no longer run, and those
// bearing this process's id, which can only come from an earlier process
// of the same id, since this one removes its own. A temporary file of a
// save still running in another process is kept.
void RemoveAbandonedTemporaries(const std::filesystem::path& target) {
  const std::wstring stem = TemporaryStem(target);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(L".");
  std::error_code error;
  std::filesystem::directory_iterator entry(folder, error);
  for (; !error && entry != std::filesystem::directory_iterator();
       entry.increment(error)) {
    const std::wstring name = entry->path().filename().wstring();
    if (!name.starts_with(stem) || !name.ends_with(L".tmp")) continue;
    const std::wstring rest = name.substr(stem.size());
    const std::size_t idEnd = rest.find(L'.');
    if (idEnd == 0 || idEnd > 10 ||
        rest.find_first_not_of(L"0123456789") != idEnd) {
      continue;
    }
    const unsigned long long id = std::wcstoull(rest.c_str(), nullptr, 10);
    if (id == 0 || id > MAXDWORD) continue;
    if (id == GetCurrentProcessId() || !ProcessRuns(static_cast<DWORD>(id))) {
      DeleteFileW(entry->path().c_str());
    }
  }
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
  RemoveAbandonedTemporaries(target);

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

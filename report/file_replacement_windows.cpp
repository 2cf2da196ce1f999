// ReplaceFileContent with Windows files. The usual way: write a hidden
// temporary file beside the file, flush it, give it the file's attributes
// and let it take the file's place with ReplaceFileW, which keeps the
// file's identity (creation time, ACL, short name, streams); a new file is
// moved into place, as is every file under Wine, whose ReplaceFileW is no
// single step. A file of several hard links is rewritten in place,
// its old content kept in a hidden copy beside it (or in memory), as is a
// file that ReplaceFileW cannot replace. A rewrite in place opens the file
// sharing it for reading only, which keeps every other writer (another
// save among them) out until it is done, and a save that finds the file
// held tries again for about a second. Every name is passed wide, so a
// Hangul name works whatever the system's code page.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "report/file_replacement.h"

namespace kodelcalc {
namespace {

ReplaceOutcome OutcomeOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return ReplaceOutcome::NoWriteAccess;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ReplaceOutcome::DiskFull;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return ReplaceOutcome::FolderMissing;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return ReplaceOutcome::FileInUse;
    case ERROR_IO_DEVICE:
    case ERROR_NOT_READY:  // also Wine's word for the system's EIO
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
      return ReplaceOutcome::InputOutputError;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ReplaceOutcome::TooManyLinks;
    case ERROR_FILENAME_EXCED_RANGE:
      return ReplaceOutcome::NameTooLong;
    case ERROR_FILE_TOO_LARGE:
      return ReplaceOutcome::FileTooLarge;
    default:
      return ReplaceOutcome::OtherFailure;
  }
}

constexpr ULONGLONG kMostBytesKept = kMostBytesRewrittenInPlace;

// How long a save waits for another save or program that holds the file,
// and how often it looks again meanwhile.
constexpr std::chrono::milliseconds kLongestWaitForAnotherSave{1000};
constexpr std::chrono::milliseconds kWaitBetweenTries{10};

// The attributes that a file's owner sets and the replacement keeps.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The start of the names of the files a save keeps beside `file`: then
// come the id of the process that wrote it, ".", an attempt number and
// ".tmp" for a temporary file or ".bak" for a whole copy of the old
// content.
std::wstring StemBeside(const std::filesystem::path& file) {
  return L"." + file.filename().wstring() + L".";
}

constexpr std::wstring_view kTemporarySuffix = L".tmp";
constexpr std::wstring_view kCopySuffix = L".bak";

// Creates a hidden file of a name of its own beside `file`, so that a file
// that a killed save leaves does not show in Explorer, and gives its
// handle, or INVALID_HANDLE_VALUE.
HANDLE CreateBeside(const std::filesystem::path& file, std::wstring_view suffix,
                    std::filesystem::path& created) {
  const std::wstring stem =
      StemBeside(file) + std::to_wstring(GetCurrentProcessId()) + L".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = file;
    created.replace_filename(stem + std::to_wstring(attempt) + std::wstring(suffix));
    const HANDLE handle =
        CreateFileW(created.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
      return handle;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto chunk =
        static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// The whole content of a file, or nothing when it cannot be read or is
// larger than a save keeps.
std::optional<std::string> ReadAllKept(HANDLE handle) {
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
    if (got == 0) return content;
    if (content.size() + got > kMostBytesKept) {
      SetLastError(ERROR_FILE_TOO_LARGE);
      return std::nullopt;
    }
    content.append(buffer, got);
  }
}

// The file behind `handle` holds exactly `bytes`, on the disk. The new
// bytes come first and the cut after, so that a kill in between leaves the
// new content followed by the old one's tail, never a file cut short.
bool Rewrite(HANDLE handle, std::string_view bytes) {
  return SetFilePointerEx(handle, LARGE_INTEGER{}, nullptr, FILE_BEGIN) &&
         WriteAll(handle, bytes) && SetEndOfFile(handle) && FlushFileBuffers(handle);
}

// The number of names of the existing `file`, or 0 when it cannot be told.
DWORD LinkCount(const std::filesystem::path& file) {
  const HANDLE handle = CreateFileW(file.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(handle, &information);
  CloseHandle(handle);
  return known ? information.nNumberOfLinks : 0;
}

// The path of what the symbolic link `link` names in the end, or nothing
// when it names nothing.
std::optional<std::filesystem::path> FinalPath(const std::filesystem::path& link) {
  const HANDLE handle = CreateFileW(link.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, path.data(),
                                           static_cast<DWORD>(path.size()), 0);
  if (length >= path.size()) {
    path.resize(length);
    length = GetFinalPathNameByHandleW(handle, path.data(),
                                       static_cast<DWORD>(path.size()), 0);
  }
  CloseHandle(handle);
  if (length == 0 || length >= path.size()) return std::nullopt;
  path.resize(length);
  return std::filesystem::path(path);
}

// True when a process of this id runs (or exists and may not be opened).
bool ProcessRuns(DWORD id) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

// Removes the copy `copy`, which a save no longer needs; when it cannot be
// removed it is emptied, and an empty copy is never put back.
void RemoveCopy(const std::filesystem::path& copy) {
  if (DeleteFileW(copy.c_str())) return;
  const HANDLE handle = CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  SetEndOfFile(handle);
  CloseHandle(handle);
}

// The old content in the copy `copy`, when it is a copy that a save of
// this user's kept: a plain file, no link, of one name and of a sane size.
// Nothing when it is something else, which is then left alone.
std::optional<std::string> CopiedContent(const std::filesystem::path& copy) {
  const HANDLE handle = CreateFileW(copy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  std::optional<std::string> content;
  if (GetFileInformationByHandle(handle, &information) &&
      (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
          0 &&
      information.nNumberOfLinks == 1 &&
      (ULONGLONG{information.nFileSizeHigh} << 32 | information.nFileSizeLow) <= kMostBytesKept) {
    content = ReadAllKept(handle);
  }
  CloseHandle(handle);
  return content;
}

// Settles what saves of `file` that were killed left beside it: a
// temporary file of a process that no longer runs (or bears this process's
// id, which can then only come from an earlier process) is removed. A copy
// of an old content is put back into the file when `putBack`, and removed.
// The file is opened as a rewrite in place opens it, so no copy is touched
// while another save rewrites the file.
void SettleLeftovers(const std::filesystem::path& file, bool putBack) {
  const std::wstring stem = StemBeside(file);
  const std::filesystem::path folder =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(L".");
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool opened = false;  // whether opening the file was tried
  std::error_code error;
  std::filesystem::directory_iterator entry(folder, error);
  for (; !error && entry != std::filesystem::directory_iterator();
       entry.increment(error)) {
    const std::wstring name = entry->path().filename().wstring();
    const bool temporary = name.ends_with(kTemporarySuffix);
    if (!name.starts_with(stem) || !(temporary || name.ends_with(kCopySuffix))) {
      continue;
    }
    const std::wstring rest = name.substr(stem.size());
    const std::size_t idEnd = rest.find(L'.');
    if (idEnd == 0 || idEnd > 10 ||
        rest.find_first_not_of(L"0123456789") != idEnd) {
      continue;
    }
    if (temporary) {
      const unsigned long long id = std::wcstoull(rest.c_str(), nullptr, 10);
      if (id == 0 || id > MAXDWORD) continue;
      if (id == GetCurrentProcessId() || !ProcessRuns(static_cast<DWORD>(id))) {
        DeleteFileW(entry->path().c_str());
      }
      continue;
    }
    if (putBack && !opened) {
      opened = true;
      handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      // Another save rewrites it: its copies are its own.
      if (handle == INVALID_HANDLE_VALUE) return;
    }
    const std::optional<std::string> old = CopiedContent(entry->path());
    if (!old) continue;
    if (handle != INVALID_HANDLE_VALUE && !old->empty() && !Rewrite(handle, *old)) continue;
    RemoveCopy(entry->path());
  }
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}

// Whether the program runs under Wine. Wine's ReplaceFileW renames the
// file away (to a backup "rf….tmp" of its own) before the new file takes
// its name and removes the backup after: a kill in between leaves no file
// and the backup for ever. It keeps no more of the file's identity than a
// rename does, so there one rename replaces the file instead, at once.
bool UnderWine() {
  static const bool wine = [] {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return wine;
}

// Replaces `file` by a new file in one step: ReplaceFileW when it exists
// (its attributes `old`), a move when not or under Wine. Any outcome but
// Replaced changes nothing.
ReplaceOutcome ReplaceByMove(const std::filesystem::path& file,
                             std::optional<DWORD> old, std::string_view bytes) {
  if (old) {
    // The file must be free to be replaced, opened as ReplaceFileW opens
    // it: when another program holds it without sharing, ReplaceFileW
    // fails, and Wine's leaves a file of its own ("rf….tmp") in the folder.
    const HANDLE replaced = CreateFileW(
        file.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (replaced == INVALID_HANDLE_VALUE) return OutcomeOf(GetLastError());
    CloseHandle(replaced);
  }
  std::filesystem::path temporary;
  const HANDLE handle = CreateBeside(file, kTemporarySuffix, temporary);
  if (handle == INVALID_HANDLE_VALUE) return OutcomeOf(GetLastError());
  // A full disk may show only when the data reach it. The file is hidden
  // only while it is a temporary one: it gets the old file's attributes,
  // or those of a file written directly.
  FILE_BASIC_INFO information{};
  information.FileAttributes = old ? *old & kKeptAttributes : FILE_ATTRIBUTE_ARCHIVE;
  if (information.FileAttributes == 0) information.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  bool done = WriteAll(handle, bytes) && FlushFileBuffers(handle) &&
              SetFileInformationByHandle(handle, FileBasicInfo, &information,
                                         sizeof information);
  DWORD error = done ? ERROR_SUCCESS : GetLastError();
  if (!CloseHandle(handle) && done) {
    done = false;
    error = GetLastError();
  }
  if (done) {
    if (old && !UnderWine()
            ? ReplaceFileW(file.c_str(), temporary.c_str(), nullptr, 0, nullptr, nullptr)
            : MoveFileExW(temporary.c_str(), file.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return ReplaceOutcome::Replaced;
    }
    error = GetLastError();
    // The old file is gone and the new one still has its temporary name:
    // it only needs to take the name.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
        MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_WRITE_THROUGH)) {
      return ReplaceOutcome::Replaced;
    }
  }
  DeleteFileW(temporary.c_str());
  return OutcomeOf(error);
}

// Keeps `content`, the old content of `file`, in a hidden copy beside it
// for the next save to put back should this one be killed, and gives the
// copy's name; nothing when the content is empty or the folder takes no
// copy. The copy takes its name only once it is whole and on the disk;
// until then it is a temporary file, which the next save removes.
std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& file,
                                              std::string_view content) {
  if (content.empty()) return std::nullopt;
  std::filesystem::path temporary;
  const HANDLE handle = CreateBeside(file, kTemporarySuffix, temporary);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  const bool written = WriteAll(handle, content) && FlushFileBuffers(handle);
  std::filesystem::path copy = temporary;
  copy.replace_extension(std::filesystem::path(kCopySuffix));
  if (CloseHandle(handle) && written &&
      MoveFileExW(temporary.c_str(), copy.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return copy;
  }
  DeleteFileW(temporary.c_str());
  return std::nullopt;
}

// Rewrites the existing `file` itself. Its old content is kept first in a
// hidden copy beside it, which a killed save leaves for the next one to
// put back, or only in memory when the folder takes no copy. A write that
// fails puts the old content back.
ReplaceOutcome ReplaceInPlace(const std::filesystem::path& file, std::string_view bytes) {
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return OutcomeOf(GetLastError());
  LARGE_INTEGER size{};
  if (GetFileSizeEx(handle, &size) && static_cast<ULONGLONG>(size.QuadPart) > kMostBytesKept) {
    CloseHandle(handle);
    return ReplaceOutcome::FileTooLarge;
  }
  const std::optional<std::string> old = ReadAllKept(handle);
  if (!old) {
    const DWORD error = GetLastError();
    CloseHandle(handle);
    return OutcomeOf(error);
  }

  const std::optional<std::filesystem::path> copy = KeepCopy(file, *old);
  if (Rewrite(handle, bytes)) {
    CloseHandle(handle);
    if (copy) RemoveCopy(*copy);
    return ReplaceOutcome::Replaced;
  }
  const DWORD error = GetLastError();
  // Old content goes where it was: a full disk has room for it, since the
  // file held it before.
  const bool restored = Rewrite(handle, *old);
  CloseHandle(handle);
  if (copy && restored) RemoveCopy(*copy);
  return OutcomeOf(error);
}

// One try of ReplaceFileContent. FileInUse changes nothing, so the caller
// may try again.
ReplaceOutcome ReplaceOnce(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path file = target;
  DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return OutcomeOf(error);
  } else if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
             (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    // A symbolic link to a file: the file it names is replaced.
    const std::optional<std::filesystem::path> named = FinalPath(file);
    if (!named) return ReplaceOutcome::OtherFailure;
    file = *named;
    attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return OutcomeOf(GetLastError());
  }
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return ReplaceOutcome::FolderHasTheName;
    // A read-only file stays as it is, as a direct write to it would have
    // been refused.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return ReplaceOutcome::NoWriteAccess;
  }
  // Where the file is missing, a temporary file may hold the only copy of
  // the last save: Windows documents that state for
  // ERROR_UNABLE_TO_MOVE_REPLACEMENT (and Wine's ReplaceFileW, which this
  // program no longer calls there, left it at a kill). It goes only once
  // this save is done.
  if (!exists) {
    const ReplaceOutcome moved = ReplaceByMove(file, std::nullopt, bytes);
    if (moved == ReplaceOutcome::Replaced) SettleLeftovers(file, false);
    return moved;
  }
  SettleLeftovers(file, true);

  // ReplaceFileW would part the other names of a file of several hard
  // links from the new content.
  if (LinkCount(file) == 1 &&
      ReplaceByMove(file, attributes, bytes) == ReplaceOutcome::Replaced) {
    return ReplaceOutcome::Replaced;
  }
  return ReplaceInPlace(file, bytes);
}

}  // namespace

ReplaceOutcome ReplaceFileContent(const std::filesystem::path& target,
                                  std::string_view bytes) {
  const auto deadline = std::chrono::steady_clock::now() + kLongestWaitForAnotherSave;
  for (;;) {
    const ReplaceOutcome outcome = ReplaceOnce(target, bytes);
    if (outcome != ReplaceOutcome::FileInUse || std::chrono::steady_clock::now() >= deadline) {
      return outcome;
    }
    std::this_thread::sleep_for(kWaitBetweenTries);
  }
}

ReplaceOutcome ReplaceFileContent(const ResultFolder& folder, const std::filesystem::path& name,
                                  std::string_view bytes) {
  return ReplaceFileContent(folder.path() / name, bytes);
}

}  // namespace kodelcalc

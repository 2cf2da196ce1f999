#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "report/result_folder.h"

namespace kodelcalc {

// How a replacement of a file's content ended: done, or why not.
enum class ReplaceOutcome {
  Replaced,
  NoWriteAccess,     // the file, its folder or the disk may not be written
  DiskFull,          // no room for the new content
  FolderHasTheName,  // the name (or what a link names) is a folder
  FolderMissing,     // the folder is gone, or is not a folder
  FileInUse,         // another program, or another save, holds the file
  InputOutputError,  // the disk or the device failed to read or write
  TooManyLinks,      // a chain of symbolic links too long, or a loop
  NameTooLong,       // a name, or a path that a link makes, is too long
  FileTooLarge,      // a file to rewrite in place is above kMostBytesRewrittenInPlace
  OtherFailure,
};

// The largest file that a save rewrites in place, whose old content it
// keeps meanwhile, in memory or in a copy: far more than any list of
// results gives. A copy larger than this is not put back either.
inline constexpr std::uint64_t kMostBytesRewrittenInPlace = std::uint64_t{64} << 20;

// Makes `bytes` the whole content of the file `target`, which stays the
// same file: a symbolic link is followed where the system itself would
// follow it (relative links from the link's folder; on Linux not a link
// that another user planted in a sticky folder open to all, which gives
// NoWriteAccess) and the file it names is replaced, or created when
// missing; every hard link of it shows the new content; its mode, owner,
// group and extended attributes (POSIX ACLs among them) stay.
//
// Where it can, the bytes go to a new temporary file beside the file, which
// takes its name in one rename, so that a power cut leaves the whole old or
// the whole new file. Where a rename cannot keep the file what it is (a
// second hard link, an owner, group or attribute the process may not give)
// or cannot be made (a folder that refuses new files, another user's file
// in a sticky folder), the file is rewritten in place after its old content
// is kept: in a copy beside it, or in memory when the folder refuses the
// copy. A write that fails puts the old content back.
//
// Two saves never work on the file at once. On Linux a save holds a write
// lock on the file opened for writing, which a user who may only read the
// file cannot take; such a user's read lock holds back only a rewrite in
// place, which would change what they read, never a rename. On Windows a
// rewrite in place shares the file for reading only. A file that another
// save holds (or a reader's read lock, or on Windows another program) is
// tried again for about a second before the save gives FileInUse.
//
// Any outcome but Replaced leaves the earlier file byte for byte as it was
// and no file of the save beside it. A save that was killed leaves files
// that the next save settles: a temporary file is removed, a whole copy of
// a file being rewritten in place is put back first. Only what a save of
// this user wrote is used: a copy must be a plain file of the user's,
// with one name and of a sane size; anything else is left alone. When the
// file is missing, what killed saves left is removed only once the save has
// succeeded, since a temporary file may then hold the only copy of the last
// save.
//   ReplaceFileContent("out/결과저장.txt", "abc") -> Replaced, the file holds "abc"
//   ReplaceFileContent("plain-file/결과저장.txt", "abc") -> FolderMissing
//   ReplaceFileContent("a-folder", "abc") -> FolderHasTheName
//   ReplaceFileContent("link-to-itself", "abc") -> TooManyLinks
ReplaceOutcome ReplaceFileContent(const std::filesystem::path& target,
                                  std::string_view bytes);

// The same for the file `name` in `folder`, which the save reaches as the
// folder itself where it is held open.
//   ReplaceFileContent(ResultFolder::WorkingFolder(), "결과저장.txt", "abc")
//     -> Replaced, in the folder the program started in, whatever its name now
ReplaceOutcome ReplaceFileContent(const ResultFolder& folder, const std::filesystem::path& name,
                                  std::string_view bytes);

}  // namespace kodelcalc

#pragma once

#include <filesystem>
#include <string_view>

namespace kodelcalc {

// How a replacement of a file's content ended: done, or why not.
enum class ReplaceOutcome {
  Replaced,
  NoWriteAccess,     // the file, its folder or the disk may not be written
  DiskFull,          // no room for the new content
  FolderHasTheName,  // the name (or what a link names) is a folder
  FolderMissing,     // the folder is gone, or is not a folder
  FileInUse,         // another program, or another save, holds the file
  OtherFailure,
};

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
// in a sticky folder), the file is rewritten in place, locked against other
// saves, after its old content is kept: in a copy beside it, or in memory
// when the folder refuses the copy. A write that fails puts the old content
// back.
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
ReplaceOutcome ReplaceFileContent(const std::filesystem::path& target,
                                  std::string_view bytes);

}  // namespace kodelcalc

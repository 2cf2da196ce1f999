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
  OtherFailure,
};

// Makes `bytes` the whole content of the file `target`, which stays the
// same file: a symbolic link is followed (relative links from the link's
// folder) and the file it names is replaced, or created when missing; every
// hard link of it shows the new content; its mode, owner and group stay.
//
// Where it can, the bytes go to a new temporary file beside the file, which
// takes its name in one rename, so that a power cut leaves the whole old or
// the whole new file. Where a rename cannot keep the file what it is (a
// second hard link, an owner or group the process may not give) or cannot
// be made (a folder that refuses new files, another user's file in a
// sticky folder), the file is rewritten in place after its old content is
// kept: in a copy beside it, or in memory when the folder refuses the copy.
// A write that fails puts the old content back.
//
// Any outcome but Replaced leaves the earlier file byte for byte as it was
// and no file of the save beside it. A save that was killed leaves files
// that the next save settles: a temporary file is removed, a copy of a file
// being rewritten in place is put back first.
//   ReplaceFileContent("out/결과저장.txt", "abc") -> Replaced, the file holds "abc"
//   ReplaceFileContent("plain-file/결과저장.txt", "abc") -> FolderMissing
//   ReplaceFileContent("a-folder", "abc") -> FolderHasTheName
ReplaceOutcome ReplaceFileContent(const std::filesystem::path& target,
                                  std::string_view bytes);

}  // namespace kodelcalc

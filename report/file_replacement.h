#pragma once

#include <filesystem>
#include <string_view>

namespace kodelcalc {

// Makes `bytes` the whole content of the file `target` in one step: they
// are written to a new temporary file beside it, which then takes its name.
// A missing file is created. Returns false when the folder cannot be
// written, the file may not be written, or any write fails half-way (a full
// disk); the earlier file is then left byte for byte as it was, and no
// temporary file remains. A temporary file that an earlier save left when
// its process was killed before the rename is removed by the next save.
//   ReplaceFileContent("out/결과저장.txt", "abc") -> true, the file holds "abc"
//   ReplaceFileContent("plain-file/결과저장.txt", "abc") -> false
bool ReplaceFileContent(const std::filesystem::path& target,
                        std::string_view bytes);

}  // namespace kodelcalc

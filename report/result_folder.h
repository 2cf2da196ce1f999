#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace kodelcalc {

// The folder that saves write the result file into.
//
// Made from a path, the folder is looked up by that path at each save (a
// relative one from the working folder as it is then). The working folder
// that WorkingFolder() takes is the folder itself: on Linux it is held
// open from then on and every save works relative to it, so a save reaches
// it however it has been renamed since, however deep it lies and whether
// or not the user may list it. On Windows, where no one may rename or
// remove a running program's working folder, it is its absolute path.
class ResultFolder {
 public:
  // The folder `path`; "" and "." are the working folder at each save.
  explicit ResultFolder(std::filesystem::path path = ".");

  // The working folder as the process has it now.
  static ResultFolder WorkingFolder();

  // The folder as a failure message names it, in UTF-8: absolute, without
  // "." or ".." steps and without a separator at the end. For the working
  // folder taken at start, the path it has now where the system can tell
  // it, else the one it had at start; a folder removed since is marked so:
  //   ResultFolder("out") in /home/user        -> "/home/user/out"
  //   WorkingFolder() of /home/a/g, renamed h  -> "/home/a/h"
  //   WorkingFolder() of /home/a/g, removed    -> "/home/a/g (삭제됨)"
  std::string Shown() const;

  // The path given, or the working folder's path at start (empty when the
  // system could not tell it).
  const std::filesystem::path& path() const { return path_; }

  // The descriptor of the folder held open (Linux), or -1 where the folder
  // is reached by its path.
  int held() const;

 private:
  struct Held;
  std::shared_ptr<const Held> held_;
  std::filesystem::path path_;
};

}  // namespace kodelcalc

#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/calc_outcome.h"
#include "numeric/number_text.h"
#include "report/result_folder.h"

namespace kodelcalc {

// The name of the result file, which every save rewrites whole.
inline constexpr std::u8string_view kResultFileName = u8"결과저장.txt";

// The moment of a save as the user's locale writes it: the day in its
// short date form and the time of day in its long time form, for example
// "2008-04-04" and "오후 3:04:05".
struct SaveMoment {
  std::string date;
  std::string time;
};

// One input box of a calculator as the result file shows it: its label
// ("입력된 체력 :") and its text at the moment of saving.
struct InputEntry {
  std::string label;
  std::string text;
};

// Saves an experience calculator's inputs and results to "결과저장.txt" in
// one folder, in code page 949 with CR LF after every line:
//   <title prefix><date> <time>)
//   (empty)
//   <label><text as FormatPattern "#,###" writes it>   one per input entry
//   (empty)
//   <result line>                                     one per result line
//   (empty)
//   Made by Nebrix (푸른돌@가람)
// So "천명 경험치 계산 결과 (", {"입력된 체력 :", "1000000"} and five result
// lines, saved at 2008-04-04 오후 3:04:05, give twelve lines, the first
// "천명 경험치 계산 결과 (2008-04-04 오후 3:04:05)" and the third
// "입력된 체력 :1,000,000"; an input text "abc" is written as it is.
class ResultFileWriter {
 public:
  // `now` gives the moment of each save; `separators` are the locale's, for
  // the input texts.
  ResultFileWriter(ResultFolder folder, std::function<SaveMoment()> now,
                   NumberSeparators separators);
  // The same for the folder `folder`, looked up by its path at each save.
  ResultFileWriter(const std::filesystem::path& folder, std::function<SaveMoment()> now,
                   NumberSeparators separators);

  // Replaces the file's content by this save and gives the message for the
  // user: "'결과저장.txt' 로 저장되었습니다." (Information) once the file is
  // complete. With no result lines it gives "출력된 결과가 존재하지 않습니다."
  // (Error) and neither creates nor touches the file. When the file cannot
  // be written it gives "결과를 '결과저장.txt' 로 저장하지 못했습니다." (Error)
  // followed by a blank and the reason where one is known:
  //   "쓰기 권한이 없습니다."        the file, its folder or the disk may not be written
  //   "디스크 공간이 부족합니다."    the disk is full
  //   "같은 이름의 폴더가 있습니다." a folder has the file's name
  //   "저장할 폴더가 없습니다."      the folder is gone
  //   "다른 프로그램이 파일을 사용하고 있습니다."
  //                                 another program, or another save, holds the file
  //                                 (after waiting about a second for it)
  //   "입출력 오류가 발생했습니다."  the disk or the device failed
  //   "심볼릭 링크가 너무 많이 이어져 있습니다."
  //                                 a loop of links, or a chain longer than the system follows
  //   "파일 이름이나 경로가 너무 깁니다."
  //                                 a name, or the path a link makes, above the system's limit
  //   "파일이 64 MiB보다 커서 덮어쓸 수 없습니다."
  //                                 a file that must be rewritten in place is above
  //                                 kMostBytesRewrittenInPlace (a file of several hard links)
  // and, on a second line, "폴더: " and the folder of the save as
  // ResultFolder::Shown names it, so a save from "." in /home/user that may
  // not write gives
  //   "결과를 '결과저장.txt' 로 저장하지 못했습니다. 쓰기 권한이 없습니다.\n폴더: /home/user"
  // and one in the working folder /home/a/g, removed since,
  //   "결과를 '결과저장.txt' 로 저장하지 못했습니다. 저장할 폴더가 없습니다.\n폴더: /home/a/g (삭제됨)";
  // an earlier file keeps its content byte for byte.
  Message SaveResults(std::string_view titlePrefix,
                      const std::vector<InputEntry>& inputs,
                      const std::vector<std::string>& resultLines) const;

 private:
  ResultFolder folder_;
  std::function<SaveMoment()> now_;
  NumberSeparators separators_;
};

}  // namespace kodelcalc

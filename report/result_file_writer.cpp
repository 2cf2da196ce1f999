/*
 * Builds the text of one save in UTF-8, converts it to code page 949 and hands the bytes over to
 * replace the result file, then returns the message to show. An empty result list ends the save
 * before the clock is read or a path is built. Conversion comes before replacement, so a text that
 * cannot be converted leaves the disk alone. Both kinds of failure go through one helper, which
 * words the reason and names the folder.
 */
#include "report/result_file_writer.h"

#include <optional>
#include <utility>

#include "report/absolute_path.h"
#include "report/code_page_949.h"
#include "report/file_replacement.h"

namespace kodelcalc {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The folder as a failure message names it: absolute, without "." or ".."
// steps and without a separator at the end, in UTF-8.
std::string FolderShown(const std::filesystem::path& folder) {
  std::filesystem::path shown = AbsolutePath(folder).lexically_normal();
  // Normalizing "/home/user/." leaves "/home/user/", whose file name is empty, so the parent step
  // drops the separator. A bare root such as "/" has no relative path and stays as it is.
  if (!shown.has_filename() && shown.has_relative_path()) shown = shown.parent_path();
  // In C++20 u8string() holds char8_t, which does not convert to std::string, so the bytes are
  // copied one by one.
  const std::u8string text = shown.u8string();
  return std::string(text.begin(), text.end());
}

// The message of a save in `folder` that failed: the reason when one is
// known, and on a second line the folder.
Message NotSaved(std::optional<ReplaceOutcome> outcome, const std::filesystem::path& folder) {
  std::string text = "결과를 '결과저장.txt' 로 저장하지 못했습니다.";
  switch (outcome.value_or(ReplaceOutcome::OtherFailure)) {
    case ReplaceOutcome::NoWriteAccess:
      text += " 쓰기 권한이 없습니다.";
      break;
    case ReplaceOutcome::DiskFull:
      text += " 디스크 공간이 부족합니다.";
      break;
    case ReplaceOutcome::FolderHasTheName:
      text += " 같은 이름의 폴더가 있습니다.";
      break;
    case ReplaceOutcome::FolderMissing:
      text += " 저장할 폴더가 없습니다.";
      break;
    case ReplaceOutcome::FileInUse:
      text += " 다른 프로그램이 파일을 사용하고 있습니다.";
      break;
    // SaveResults returns before this call on Replaced; the label only completes the switch.
    // Neither outcome adds a reason.
    case ReplaceOutcome::Replaced:
    case ReplaceOutcome::OtherFailure:
      break;
  }
  text += "\n폴더: " + FolderShown(folder);
  return Message{text, MessageKind::Error};
}

}  // namespace

ResultFileWriter::ResultFileWriter(std::filesystem::path folder,
                                   std::function<SaveMoment()> now,
                                   NumberSeparators separators)
    : folder_(std::move(folder)),
      now_(std::move(now)),
      separators_(std::move(separators)) {}

Message ResultFileWriter::SaveResults(
    std::string_view titlePrefix, const std::vector<InputEntry>& inputs,
    const std::vector<std::string>& resultLines) const {
  if (resultLines.empty()) {
    return Message{"출력된 결과가 존재하지 않습니다.", MessageKind::Error};
  }

  const SaveMoment moment = now_();
  std::string text;
  auto addLine = [&text](std::string_view line) {
    text += line;
    text += kLineEnd;
  };
  // The parenthesis closes the one that the title prefix leaves open.
  addLine(std::string(titlePrefix) + moment.date + " " + moment.time + ")");
  addLine("");
  for (const InputEntry& input : inputs) {
    addLine(input.label +
            FormatPattern(input.text, NumberPattern::Whole, separators_));
  }
  addLine("");
  for (const std::string& line : resultLines) addLine(line);
  addLine("");
  addLine("Made by Nebrix (푸른돌@가람)");

  const std::filesystem::path file =
      folder_ / std::filesystem::path(kResultFileName);
  const std::optional<std::string> bytes = ToCodePage949(text);
  // No replacement was tried, so there is no outcome to word.
  if (!bytes) return NotSaved(std::nullopt, folder_);
  const ReplaceOutcome outcome = ReplaceFileContent(file, *bytes);
  if (outcome != ReplaceOutcome::Replaced) return NotSaved(outcome, folder_);
  return Message{"'결과저장.txt' 로 저장되었습니다.", MessageKind::Information};
}

}  // namespace kodelcalc

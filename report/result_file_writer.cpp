#include "report/result_file_writer.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "report/code_page_949.h"
#include "report/file_replacement.h"

namespace kodelcalc {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Why a save failed, as the message says it after its first sentence.
struct Reason {
  ReplaceOutcome outcome;
  std::string_view text;
};

constexpr Reason kReasons[] = {
    {ReplaceOutcome::NoWriteAccess, "쓰기 권한이 없습니다."},
    {ReplaceOutcome::DiskFull, "디스크 공간이 부족합니다."},
    {ReplaceOutcome::FolderHasTheName, "같은 이름의 폴더가 있습니다."},
    {ReplaceOutcome::FolderMissing, "저장할 폴더가 없습니다."},
    {ReplaceOutcome::FileInUse, "다른 프로그램이 파일을 사용하고 있습니다."},
    {ReplaceOutcome::InputOutputError, "입출력 오류가 발생했습니다."},
    {ReplaceOutcome::TooManyLinks, "심볼릭 링크가 너무 많이 이어져 있습니다."},
    {ReplaceOutcome::NameTooLong, "파일 이름이나 경로가 너무 깁니다."},
    {ReplaceOutcome::FileTooLarge, "파일이 64 MiB보다 커서 덮어쓸 수 없습니다."},
};
static_assert(kMostBytesRewrittenInPlace == std::uint64_t{64} << 20,
              "the reason for a file too large names the limit");

// The message of a save in `folder` that failed: the reason when one is
// known, and on a second line the folder.
Message NotSaved(std::optional<ReplaceOutcome> outcome, const ResultFolder& folder) {
  std::string text = "결과를 '결과저장.txt' 로 저장하지 못했습니다.";
  const auto reason = std::find_if(std::begin(kReasons), std::end(kReasons),
                                   [&](const Reason& r) { return r.outcome == outcome; });
  if (reason != std::end(kReasons)) {
    text += ' ';
    text += reason->text;
  }
  text += "\n폴더: " + folder.Shown();
  return Message{text, MessageKind::Error};
}

}  // namespace

ResultFileWriter::ResultFileWriter(ResultFolder folder, std::function<SaveMoment()> now,
                                   NumberSeparators separators)
    : folder_(std::move(folder)),
      now_(std::move(now)),
      separators_(std::move(separators)) {}

ResultFileWriter::ResultFileWriter(const std::filesystem::path& folder,
                                   std::function<SaveMoment()> now,
                                   NumberSeparators separators)
    : ResultFileWriter(ResultFolder(folder), std::move(now), std::move(separators)) {}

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

  const std::optional<std::string> bytes = ToCodePage949(text);
  if (!bytes) return NotSaved(std::nullopt, folder_);
  const ReplaceOutcome outcome =
      ReplaceFileContent(folder_, std::filesystem::path(kResultFileName), *bytes);
  if (outcome != ReplaceOutcome::Replaced) return NotSaved(outcome, folder_);
  return Message{"'결과저장.txt' 로 저장되었습니다.", MessageKind::Information};
}

}  // namespace kodelcalc

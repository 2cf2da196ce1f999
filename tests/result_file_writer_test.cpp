#include "report/result_file_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temporary_folder.h"

namespace kodelcalc {
namespace {

using testing::FileBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

const NumberSeparators kKorean{".", ","};
const std::filesystem::path kName(u8"결과저장.txt");
const Message kSaved{"'결과저장.txt' 로 저장되었습니다.", MessageKind::Information};
const Message kNoResults{"출력된 결과가 존재하지 않습니다.", MessageKind::Error};
const Message kNotSaved{"결과를 '결과저장.txt' 로 저장하지 못했습니다.",
                        MessageKind::Error};

SaveMoment April4th() { return SaveMoment{"2008-04-04", "오후 3:04:05"}; }

const std::vector<InputEntry> kHeavenInputs{{"입력된 체력 :", "1000000"},
                                            {"입력된 마력 :", "1000000"}};
const std::vector<std::string> kHeavenResults{
    "1굴 경험치 : 345,600,000",
    "2굴 경험치 : 691,200,000",
    "3굴 경험치 : 1,036,800,000",
    "클리어 경험치 : 1,350,000,000",
    "총 경험치(휴경 적용시) : 34.236억 (75.708억)",
};

// Splits code page 949 bytes at CR LF; the text must end with one.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the last line has no CR LF";
  return lines;
}

TEST(SaveResults, WritesTheTwelveLinesOfOneHeavenCompute) {
  TemporaryFolder folder;
  const ResultFileWriter writer(folder.path(), April4th, kKorean);
  EXPECT_EQ(writer.SaveResults("천명 경험치 계산 결과 (", kHeavenInputs, kHeavenResults),
            kSaved);
  // Code page 949, CR LF after every line, no byte-order mark.
  const std::string expected =
      // 천명 경험치 계산 결과 (2008-04-04 오후 3:04:05)
      "\xC3\xB5\xB8\xED \xB0\xE6\xC7\xE8\xC4\xA1 \xB0\xE8\xBB\xEA "
      "\xB0\xE1\xB0\xFA (2008-04-04 \xBF\xC0\xC8\xC4 3:04:05)\r\n"
      "\r\n"
      // 입력된 체력 :1,000,000
      "\xC0\xD4\xB7\xC2\xB5\xC8 \xC3\xBC\xB7\xC2 :1,000,000\r\n"
      // 입력된 마력 :1,000,000
      "\xC0\xD4\xB7\xC2\xB5\xC8 \xB8\xB6\xB7\xC2 :1,000,000\r\n"
      "\r\n"
      // 1굴 경험치 : 345,600,000 and the other caves
      "1\xB1\xBC \xB0\xE6\xC7\xE8\xC4\xA1 : 345,600,000\r\n"
      "2\xB1\xBC \xB0\xE6\xC7\xE8\xC4\xA1 : 691,200,000\r\n"
      "3\xB1\xBC \xB0\xE6\xC7\xE8\xC4\xA1 : 1,036,800,000\r\n"
      // 클리어 경험치 : 1,350,000,000
      "\xC5\xAC\xB8\xAE\xBE\xEE \xB0\xE6\xC7\xE8\xC4\xA1 : 1,350,000,000\r\n"
      // 총 경험치(휴경 적용시) : 34.236억 (75.708억)
      "\xC3\xD1 \xB0\xE6\xC7\xE8\xC4\xA1(\xC8\xDE\xB0\xE6 \xC0\xFB\xBF\xEB\xBD\xC3)"
      " : 34.236\xBE\xEF (75.708\xBE\xEF)\r\n"
      "\r\n"
      // Made by Nebrix (푸른돌@가람)
      "Made by Nebrix (\xC7\xAA\xB8\xA5\xB5\xB9@\xB0\xA1\xB6\xF7)\r\n";
  EXPECT_EQ(FileBytes(folder.path() / kName), expected);
  EXPECT_EQ(Lines(expected).size(), 12u);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

TEST(SaveResults, HasSevenLinesMorePlusOnePerInput) {
  const struct {
    std::size_t results;
    std::vector<InputEntry> inputs;
    std::size_t lines;
  } cases[] = {
      {1, kHeavenInputs, 8},
      {4, kHeavenInputs, 11},
      {10, kHeavenInputs, 17},
      {2, {{"입력된 체력 :", "1"}, {"입력된 마력 :", "1"}, {"입력된 연대기 경험치 :", "1"}}, 10},
      {6, {{"입력된 체력 :", "1"}, {"입력된 마력 :", "1"}, {"입력된 연대기 경험치 :", "1"}}, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.results) + " results, " +
                 std::to_string(c.inputs.size()) + " inputs");
    TemporaryFolder folder;
    std::vector<std::string> results;
    for (std::size_t i = 0; i < c.results; ++i) results.push_back("r" + std::to_string(i));
    const ResultFileWriter writer(folder.path(), April4th, kKorean);
    ASSERT_EQ(writer.SaveResults("t (", c.inputs, results), kSaved);
    const std::vector<std::string> lines = Lines(FileBytes(folder.path() / kName));
    ASSERT_EQ(lines.size(), c.lines);
    const std::size_t firstResult = 3 + c.inputs.size();
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[firstResult - 1], "");
    EXPECT_EQ(lines[firstResult], "r0");
    EXPECT_EQ(lines[firstResult + c.results - 1], "r" + std::to_string(c.results - 1));
    EXPECT_EQ(lines[lines.size() - 2], "");  // exactly one empty line
    EXPECT_EQ(lines.back(), "Made by Nebrix (\xC7\xAA\xB8\xA5\xB5\xB9@\xB0\xA1\xB6\xF7)");
  }
}

TEST(SaveResults, WritesInputTextsAsFormatPatternShowsThem) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"1000000", "1,000,000"},
      {"50000", "50,000"},
      {"1,000,000", "1,000,000"},
      {" 12 ", "12"},
      {"1234.5", "1,235"},
      {"0", ""},
      {"abc", "abc"},
      {"", ""},
      {"2억", "2\xBE\xEF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TemporaryFolder folder;
    const ResultFileWriter writer(folder.path(), April4th, kKorean);
    ASSERT_EQ(writer.SaveResults("t (", {{"L :", c.text}}, {"r"}), kSaved);
    EXPECT_EQ(Lines(FileBytes(folder.path() / kName))[2], std::string("L :") + c.written);
  }
}

TEST(SaveResults, UsesTheLocaleSeparatorsForInputs) {
  TemporaryFolder folder;
  const ResultFileWriter writer(folder.path(), April4th, NumberSeparators{",", "."});
  ASSERT_EQ(writer.SaveResults("t (", {{"L :", "1234567,5"}}, {"r"}), kSaved);
  EXPECT_EQ(Lines(FileBytes(folder.path() / kName))[2], "L :1.234.568");
}

TEST(SaveResults, WritesTheMomentThatTheClockGives) {
  TemporaryFolder folder;
  const ResultFileWriter writer(
      folder.path(), [] { return SaveMoment{"4/4/08", "3:04:05 PM"}; }, kKorean);
  ASSERT_EQ(writer.SaveResults("x (", {}, {"r"}), kSaved);
  EXPECT_EQ(Lines(FileBytes(folder.path() / kName))[0], "x (4/4/08 3:04:05 PM)");
}

TEST(SaveResults, WritesCharactersTheCodePageLacksAsQuestionMarks) {
  TemporaryFolder folder;
  const ResultFileWriter writer(folder.path(), April4th, kKorean);
  ASSERT_EQ(writer.SaveResults("t (", {{"L :", "café😀"}}, {"똠😀é"}), kSaved);
  const std::vector<std::string> lines = Lines(FileBytes(folder.path() / kName));
  EXPECT_EQ(lines[2], "L :caf??");
  EXPECT_EQ(lines[4], "\x8C\x63??");
}

TEST(SaveResults, WithNoResultsCreatesNoFile) {
  TemporaryFolder folder;
  int clockReads = 0;
  const ResultFileWriter writer(
      folder.path(), [&] { ++clockReads; return April4th(); }, kKorean);
  EXPECT_EQ(writer.SaveResults("천명 경험치 계산 결과 (", kHeavenInputs, {}), kNoResults);
  EXPECT_TRUE(folder.Entries().empty());
  EXPECT_EQ(clockReads, 0);
}

TEST(SaveResults, WithNoResultsLeavesTheEarlierFileByteForByte) {
  TemporaryFolder folder;
  const std::string earlier = std::string("earlier\r\n\xB0\xE1\0tail", 15);
  WriteBytes(folder.path() / kName, earlier);
  const auto before = std::filesystem::last_write_time(folder.path() / kName);
  const ResultFileWriter writer(folder.path(), April4th, kKorean);
  EXPECT_EQ(writer.SaveResults("t (", kHeavenInputs, {}), kNoResults);
  EXPECT_EQ(FileBytes(folder.path() / kName), earlier);
  EXPECT_EQ(std::filesystem::last_write_time(folder.path() / kName), before);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

TEST(SaveResults, EachSaveReplacesTheWholeFile) {
  TemporaryFolder folder;
  const ResultFileWriter first(folder.path(), April4th, kKorean);
  ASSERT_EQ(first.SaveResults("천명 경험치 계산 결과 (", kHeavenInputs, kHeavenResults),
            kSaved);
  const ResultFileWriter second(
      folder.path(), [] { return SaveMoment{"2008-04-05", "오전 9:00:00"}; }, kKorean);
  ASSERT_EQ(second.SaveResults("공성 경험치 계산 결과 (", kHeavenInputs,
                               {"2.5초당 1회 발사 기준 획득 경험치"}),
            kSaved);

  TemporaryFolder fresh;
  const ResultFileWriter alone(
      fresh.path(), [] { return SaveMoment{"2008-04-05", "오전 9:00:00"}; }, kKorean);
  ASSERT_EQ(alone.SaveResults("공성 경험치 계산 결과 (", kHeavenInputs,
                              {"2.5초당 1회 발사 기준 획득 경험치"}),
            kSaved);
  EXPECT_EQ(FileBytes(folder.path() / kName), FileBytes(fresh.path() / kName));
  EXPECT_EQ(Lines(FileBytes(folder.path() / kName)).size(), 8u);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

TEST(SaveResults, ReportsASaveThatFailsAndKeepsWhatWasThere) {
  TemporaryFolder folder;
  WriteBytes(folder.path() / "plain", "a file, not a folder");
  const ResultFileWriter writer(folder.path() / "plain", April4th, kKorean);
  EXPECT_EQ(writer.SaveResults("t (", kHeavenInputs, kHeavenResults), kNotSaved);
  EXPECT_EQ(FileBytes(folder.path() / "plain"), "a file, not a folder");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"plain"});

  std::filesystem::create_directory(folder.path() / kName);
  const ResultFileWriter blocked(folder.path(), April4th, kKorean);
  EXPECT_EQ(blocked.SaveResults("t (", kHeavenInputs, kHeavenResults), kNotSaved);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"plain", "결과저장.txt"}));
}

}  // namespace
}  // namespace kodelcalc

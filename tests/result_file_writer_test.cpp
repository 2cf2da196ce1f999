#include "report/result_file_writer.h"

#include <gtest/gtest.h>

#include "report/file_replacement.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "expected_messages.h"
#include "temporary_folder.h"
#include "test_printers.h"

namespace kodelcalc {
namespace {

using expected::kSaved;
using expected::kNoResults;
using expected::kFolderMissing;
using expected::kFolderHasTheName;
using expected::kFileInUse;
using expected::kFileTooLarge;
using expected::kNameTooLong;
using expected::kNoWriteAccess;
using expected::kTooManyLinks;
using expected::kNotSaved;
using expected::NotSavedIn;

using testing::FileBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

const NumberSeparators kKorean{".", ","};
// The u8 literal is read as UTF-8 on every platform; a plain narrow string would go through the
// system's code page on Windows.
const std::filesystem::path kName(u8"결과저장.txt");

// Stands in for the clock, so that the title line is the same on every run.
SaveMoment April4th() { return SaveMoment{"2008-04-04", "오후 3:04:05"}; }

// The label is written with nothing added after it: "입력된 체력 :" and "1000000" become "입력된 체력
// :1,000,000".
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
  // `start` stays just behind the last CR LF found, so it equals the size exactly when the text
  // ends with one. Searching bytes is sound here because neither CR nor LF occurs as the second
  // byte of a code page 949 character. A lone LF would stay inside its line and show up in a
  // comparison.
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the last line has no CR LF";
  return lines;
}

// Compares the file as one string, so a byte-order mark, a bare LF or an extra blank anywhere
// fails the test. The twelve lines are the title, an empty line, two inputs, an empty line, five
// results, an empty line and the closing line.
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
  // Also shows that a successful save leaves no other file beside the result.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

// By the rows, the count is 5 + inputs + results: the title, three empty lines and the closing
// line are fixed. Two inputs and 4 results give 11 lines, three inputs and 6 results give 14.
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
    // Must stop the test on a wrong count, because the checks below index into `lines`.
    ASSERT_EQ(lines.size(), c.lines);
    // Skips the title, the empty line after it, the inputs and the empty line after those. With
    // two inputs the first result is at index 5.
    const std::size_t firstResult = 3 + c.inputs.size();
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[firstResult - 1], "");
    EXPECT_EQ(lines[firstResult], "r0");
    EXPECT_EQ(lines[firstResult + c.results - 1], "r" + std::to_string(c.results - 1));
    EXPECT_EQ(lines[lines.size() - 2], "");  // exactly one empty line
    EXPECT_EQ(lines.back(), "Made by Nebrix (\xC7\xAA\xB8\xA5\xB5\xB9@\xB0\xA1\xB6\xF7)");
  }
}

// A text that reads as a number is rounded to a whole one and grouped, so "1234.5" becomes
// "1,235", and zero is written as nothing. A text that is no number, such as "abc" or "2억", is
// kept and only encoded.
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
    // Index 2 is the first input, after the title and the empty line.
    EXPECT_EQ(Lines(FileBytes(folder.path() / kName))[2], std::string("L :") + c.written);
  }
}

// With the marks swapped, "1234567,5" is 1234567.5, which rounds to 1234568 and is grouped with
// dots.
TEST(SaveResults, UsesTheLocaleSeparatorsForInputs) {
  TemporaryFolder folder;
  const ResultFileWriter writer(folder.path(), April4th, NumberSeparators{",", "."});
  ASSERT_EQ(writer.SaveResults("t (", {{"L :", "1234567,5"}}, {"r"}), kSaved);
  EXPECT_EQ(Lines(FileBytes(folder.path() / kName))[2], "L :1.234.568");
}

// The writer puts date, one blank, time and ")" behind the title, which brings its own opening
// bracket. The texts of the clock go in unchanged.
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
  // Counts clock calls to show that an empty result list is turned down before the time is read.
  int clockReads = 0;
  const ResultFileWriter writer(
      folder.path(), [&] { ++clockReads; return April4th(); }, kKorean);
  EXPECT_EQ(writer.SaveResults("천명 경험치 계산 결과 (", kHeavenInputs, {}), kNoResults);
  EXPECT_TRUE(folder.Entries().empty());
  EXPECT_EQ(clockReads, 0);
}

TEST(SaveResults, WithNoResultsLeavesTheEarlierFileByteForByte) {
  TemporaryFolder folder;
  // The length is passed because the text holds a NUL byte, where a plain C string would end.
  const std::string earlier = std::string("earlier\r\n\xB0\xE1\0tail", 15);
  WriteBytes(folder.path() / kName, earlier);
#if !defined(__wasi__)
  // Catches a save that rewrites the file with the same bytes, which comparing contents would
  // miss.
  const auto before = std::filesystem::last_write_time(folder.path() / kName);
#endif
  const ResultFileWriter writer(folder.path(), April4th, kKorean);
  EXPECT_EQ(writer.SaveResults("t (", kHeavenInputs, {}), kNoResults);
  EXPECT_EQ(FileBytes(folder.path() / kName), earlier);
#if !defined(__wasi__)
  EXPECT_EQ(std::filesystem::last_write_time(folder.path() / kName), before);
#endif
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"결과저장.txt"});
}

// The first save writes 12 lines and the second only 8, so anything left of the longer text would
// show at the end of the file. The expected bytes come from the same save made in an empty folder.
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

// WebAssembly's standard library has no file system operations (times,
// modes, links, the working folder) for the tests below.
#if !defined(__wasi__)
// Each entry of `folder` and below with the bytes of the plain files.
std::vector<std::string> Contents(const TemporaryFolder& folder) {
  std::vector<std::string> contents;
  for (const std::string& name : folder.AllEntries()) {
    // The names are UTF-8; going through u8string keeps Hangul intact where narrow paths use
    // another encoding.
    const std::filesystem::path path = folder.path() / std::u8string(name.begin(), name.end());
    // Looks at the entry itself and not at what a link points to. A pipe gets "-" and is never
    // opened, since reading one without a writer would block.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path);
    contents.push_back(name + ": " +
                       (std::filesystem::is_regular_file(status) ? FileBytes(path) : "-"));
  }
  return contents;
}

// Each failure says why; the disk that is full is in save_fault_test.cpp.
TEST(SaveResults, ReportsWhyASaveFailedAndKeepsWhatWasThere) {
  const struct {
    const char* name;
    // Makes the place of the file in `folder`, gives the folder to save in.
    std::filesystem::path (*make)(const std::filesystem::path& folder);
    Message message;
  } cases[] = {
      {"the folder is gone",
       [](const std::filesystem::path& folder) { return folder / "missing"; }, kFolderMissing},
      {"the folder is a file",
       [](const std::filesystem::path& folder) {
         WriteBytes(folder / "plain", "a file, not a folder");
         return folder / "plain";
       },
       kFolderMissing},
      {"a folder has the name",
       [](const std::filesystem::path& folder) {
         std::filesystem::create_directory(folder / kName);
         WriteBytes(folder / kName / "inside", "kept");
         return folder;
       },
       kFolderHasTheName},
      {"a read-only file",
       [](const std::filesystem::path& folder) {
         WriteBytes(folder / kName, "kept");
         // On Windows, the file's read-only attribute.
         std::filesystem::permissions(folder / kName, std::filesystem::perms::owner_read);
         return folder;
       },
       kNoWriteAccess},
#ifndef _WIN32
      {"something other than a file",
       [](const std::filesystem::path& folder) {
         EXPECT_EQ(mkfifo((folder / kName).c_str(), 0644), 0);
         return folder;
       },
       kNotSaved},
      {"a link to itself",
       [](const std::filesystem::path& folder) {
         std::filesystem::create_symlink(kName, folder / kName);
         return folder;
       },
       kTooManyLinks},
      {"a link to a name longer than the system takes",
       [](const std::filesystem::path& folder) {
         std::filesystem::create_symlink(std::string(258, 'n'), folder / kName);
         return folder;
       },
       kNameTooLong},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
#ifndef _WIN32
    if (c.message == kNoWriteAccess && geteuid() == 0) continue;  // root may write it
#endif
    TemporaryFolder folder;
    const std::filesystem::path saveFolder = c.make(folder.path());
    const std::vector<std::string> before = Contents(folder);
    const ResultFileWriter writer(saveFolder, April4th, kKorean);
    EXPECT_EQ(writer.SaveResults("t (", kHeavenInputs, kHeavenResults),
              NotSavedIn(c.message, saveFolder));
    EXPECT_EQ(Contents(folder), before);
    // Windows removes no read-only file with its folder.
    std::error_code noFile;
    if (std::filesystem::is_regular_file(folder.path() / kName, noFile)) {
      std::filesystem::permissions(folder.path() / kName, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add);
    }
  }
}

// Holds a file open as another program may while it lives: on Windows with
// no sharing (an editor, a sync client), elsewhere with the write lock that
// a save holds while it works on the file.
class HeldOpen {
 public:
  explicit HeldOpen(const std::filesystem::path& file) {
#ifdef _WIN32
    handle_ = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    held_ = handle_ != INVALID_HANDLE_VALUE;
#else
    descriptor_ = open(file.c_str(), O_RDWR | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    held_ = descriptor_ >= 0 && fcntl(descriptor_, F_OFD_SETLK, &lock) == 0;
#endif
  }
  ~HeldOpen() {
#ifdef _WIN32
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
#else
    if (descriptor_ >= 0) close(descriptor_);
#endif
  }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;

  bool held() const { return held_; }

 private:
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
  int descriptor_ = -1;
#endif
  bool held_ = false;
};

// A file that another program holds is not saved, and the message says
// why; a single file and one of two hard links (rewritten in place) alike.
TEST(SaveResults, AFileThatAnotherProgramHoldsIsKept) {
  // Both cases must end alike, although a file with two names is saved by another route than one
  // with a single name.
  for (const bool hardLinked : {false, true}) {
    SCOPED_TRACE(hardLinked ? "two hard links" : "one name");
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / kName;
    WriteBytes(file, "earlier\r\n");
    if (hardLinked) std::filesystem::create_hard_link(file, folder.path() / "other.txt");
    const std::vector<std::string> entries = folder.Entries();
    Message message;
    {
      // The inner block ends the hold before the checks below; on Windows, FileBytes could not
      // open the file while it lasts.
      const HeldOpen other(file);
      ASSERT_TRUE(other.held());
      const ResultFileWriter writer(folder.path(), April4th, kKorean);
      message = writer.SaveResults("t (", kHeavenInputs, kHeavenResults);
    }
    EXPECT_EQ(message, NotSavedIn(kFileInUse, folder.path()));
    EXPECT_EQ(FileBytes(file), "earlier\r\n");
    EXPECT_EQ(folder.Entries(), entries);
  }
}

// A file of two hard links is rewritten in place, which keeps its old
// content meanwhile; above the limit of what is kept the save says so, and
// the file is left as it was.
TEST(SaveResults, AFileTooLargeToRewriteInPlaceIsKept) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / kName;
  WriteBytes(file, "earlier\r\n");
  std::filesystem::resize_file(file, kMostBytesRewrittenInPlace + 1);
  std::filesystem::create_hard_link(file, folder.path() / "other.txt");
  const ResultFileWriter writer(folder.path(), April4th, kKorean);
  EXPECT_EQ(writer.SaveResults("t (", kHeavenInputs, kHeavenResults),
            NotSavedIn(kFileTooLarge, folder.path()));
  EXPECT_EQ(std::filesystem::file_size(file), kMostBytesRewrittenInPlace + 1);
  std::string start(9, '\0');
  std::ifstream(file, std::ios::binary).read(start.data(), 9);
  EXPECT_EQ(start, "earlier\r\n");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"other.txt", "결과저장.txt"}));
}

// Another save, or another program, that holds the file only for a moment
// does not fail the save: it waits, and then writes the whole file.
TEST(SaveResults, ASaveWaitsAMomentForAnotherThatHoldsTheFile) {
  for (const bool hardLinked : {false, true}) {
    SCOPED_TRACE(hardLinked ? "two hard links" : "one name");
    TemporaryFolder fresh;
    const ResultFileWriter freshWriter(fresh.path(), April4th, kKorean);
    ASSERT_EQ(freshWriter.SaveResults("t (", kHeavenInputs, kHeavenResults), kSaved);
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / kName;
    WriteBytes(file, "earlier\r\n");
    if (hardLinked) std::filesystem::create_hard_link(file, folder.path() / "other.txt");
    const std::vector<std::string> entries = folder.Entries();
    auto other = std::make_unique<HeldOpen>(file);
    ASSERT_TRUE(other->held());
    std::thread release([&other] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      other.reset();
    });
    const ResultFileWriter writer(folder.path(), April4th, kKorean);
    const Message message = writer.SaveResults("t (", kHeavenInputs, kHeavenResults);
    release.join();
    EXPECT_EQ(message, kSaved);
    EXPECT_EQ(FileBytes(file), FileBytes(fresh.path() / kName));
    EXPECT_EQ(folder.Entries(), entries);
  }
}

#ifndef _WIN32
// Holds a file open for reading, as a user who may only read it can, with
// the lock that such a user can take while it lives: flock's exclusive
// lock, or a read lock.
class HeldByAReader {
 public:
  HeldByAReader(const std::filesystem::path& file, bool readLock)
      : descriptor_(open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (readLock) {
      struct flock lock {};
      lock.l_type = F_RDLCK;
      lock.l_whence = SEEK_SET;
      held_ = descriptor_ >= 0 && fcntl(descriptor_, F_OFD_SETLK, &lock) == 0;
    } else {
      held_ = descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) == 0;
    }
  }
  ~HeldByAReader() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  HeldByAReader(const HeldByAReader&) = delete;
  HeldByAReader& operator=(const HeldByAReader&) = delete;

  bool held() const { return held_; }

  // What the reader reads from the file it has open.
  std::string Read() const {
    std::string content(4096, '\0');
    const ssize_t got = pread(descriptor_, content.data(), content.size(), 0);
    content.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return content;
  }

 private:
  int descriptor_;
  bool held_ = false;
};

// A user who may only read the file cannot block a save. flock's lock does
// not count at all. A read lock leaves the save by rename alone, which
// never touches the file the reader has open; only a rewrite in place (a
// file of two hard links) would change what the reader locked, and that
// waits for the reader and then gives up.
TEST(SaveResults, AReaderOfTheFileCannotBlockASave) {
  const struct {
    const char* name;
    bool readLock;
    bool hardLinked;
    Message message;
  } cases[] = {
      {"flock, one name", false, false, kSaved},
      {"flock, two hard links", false, true, kSaved},
      {"a read lock, one name", true, false, kSaved},
      {"a read lock, two hard links", true, true, kFileInUse},
  };
  TemporaryFolder fresh;
  const ResultFileWriter freshWriter(fresh.path(), April4th, kKorean);
  ASSERT_EQ(freshWriter.SaveResults("t (", kHeavenInputs, kHeavenResults), kSaved);
  const std::string saved = FileBytes(fresh.path() / kName);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / kName;
    WriteBytes(file, "earlier\r\n");
    if (c.hardLinked) std::filesystem::create_hard_link(file, folder.path() / "other.txt");
    const std::vector<std::string> entries = folder.Entries();
    const HeldByAReader reader(file, c.readLock);
    ASSERT_TRUE(reader.held());
    const ResultFileWriter writer(folder.path(), April4th, kKorean);
    const Message message = writer.SaveResults("t (", kHeavenInputs, kHeavenResults);
    EXPECT_EQ(message, c.message == kSaved ? kSaved : NotSavedIn(c.message, folder.path()));
    EXPECT_EQ(FileBytes(file), c.message == kSaved ? saved : "earlier\r\n");
    EXPECT_EQ(folder.Entries(), entries);
    // A rename leaves the reader's file as it was.
    if (c.readLock) {
      EXPECT_EQ(reader.Read(), "earlier\r\n");
    }
  }
}
#endif

// The second line names the folder as an absolute path, also when the
// folder was given relative to the working folder, as the program gives ".".
TEST(SaveResults, AFailureNamesTheFolderAsAnAbsolutePath) {
  const std::filesystem::path working = std::filesystem::current_path();
  const std::filesystem::path missing(u8"kodelcalc-없는-폴더");
  // The test rests on this name being absent from the working folder, as it uses no temporary
  // folder.
  ASSERT_FALSE(std::filesystem::exists(working / missing));
  // All three spellings must lead to the same message. In the second, "sub" is never created, so
  // its ".." step has to be resolved from the text of the path alone.
  const struct {
    const char* name;
    std::filesystem::path given;
  } cases[] = {
      {"relative", missing},
      {"with . and .. steps", std::filesystem::path(".") / "sub" / ".." / missing / "."},
      {"absolute with a separator at the end", working / missing / ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ResultFileWriter writer(c.given, April4th, kKorean);
    EXPECT_EQ(writer.SaveResults("t (", kHeavenInputs, kHeavenResults),
              NotSavedIn(kFolderMissing, working / missing));
  }
}

#endif  // !defined(__wasi__)

// Locales that group digits with a no-break space, which code page 949
// lacks: the file has an ordinary blank there, in the input lines and in
// the result lines alike. U+3000 is in the code page and stays.

TEST(SaveResults, WritesSpacesTheCodePageLacksAsBlanks) {
  const struct {
    const char* name;
    NumberSeparators separators;
    std::string resultLine;
    // The expected text for U+3000 is split after "\xA1\xA1" because a hex escape would otherwise
    // take in the digits 350 that follow.
    std::string writtenResult;
  } cases[] = {
      {"French", {",", "\u202F"}, "총 경험치 : 1\u202F350\u202F000\u202F000",
       "\xC3\xD1 \xB0\xE6\xC7\xE8\xC4\xA1 : 1 350 000 000"},
      {"Russian", {",", "\u00A0"}, "1\u00A0350\u00A0000,5", "1 350 000,5"},
      {"thin space", {".", "\u2009"}, "1\u2009350", "1 350"},
      {"ideographic space", {".", "\u3000"}, "1\u3000350", "1\xA1\xA1" "350"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const ResultFileWriter writer(folder.path(), April4th, c.separators);
    // The input line is grouped by the writer, while the result lines arrive already formatted, so
    // blanks must be put in both. U+200B has no width and counts as an ordinary lacking character,
    // not as a space.
    ASSERT_EQ(writer.SaveResults("t (", {{"L :", "1000000"}}, {c.resultLine, "é\u200B"}),
              kSaved);
    const std::vector<std::string> lines = Lines(FileBytes(folder.path() / kName));
    ASSERT_EQ(lines.size(), 8u);
    // U+3000 exists in the code page as the two bytes A1 A1, so it is the one separator here that
    // is not turned into a blank.
    const std::string group = c.separators.grouping == "\u3000" ? "\xA1\xA1" : " ";
    EXPECT_EQ(lines[2], "L :1" + group + "000" + group + "000");
    EXPECT_EQ(lines[4], c.writtenResult);
    EXPECT_EQ(lines[5], "??");  // other characters it lacks
  }
}

}  // namespace
}  // namespace kodelcalc

// ResultFileWriter::SaveResults with any title prefix, input entries and
// result lines, saving into a temporary folder (in memory where the system
// has /dev/shm).
//   fields: title prefix, count (its first byte modulo 4 is the number k of
//   input entries), k pairs of label and text, then one field per result
//   line (none when the input ends there)
// Properties:
//   - with no result lines: the no-results message, and the file of the
//     previous input is kept byte for byte;
//   - else the saved message, the folder holds the file and nothing else
//     (no temporary file), and the file is code page 949 that decodes to
//     the lines it was given, each ended by CR LF: the title, an empty line,
//     each label with its text as FormatPattern "#,###" writes it, an empty
//     line, the result lines, an empty line, the credit; each space
//     separator (Unicode's Zs) the code page lacks shows as a blank, each
//     other character it lacks as "?". Lines that are not well-formed UTF-8
//     are only checked to be there.

#include <errno.h>
#include <iconv.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "fuzz/fuzz_target.h"
#include "report/result_file_writer.h"

namespace kodelcalc::fuzz {
namespace {

using expected::kSaved;
using expected::kNoResults;

const SaveMoment kMoment{"2008-04-04", "오후 3:04:05"};

// Removes the save folders in `base` of fuzzers that ended without
// removing theirs: stopped by a failed property, or killed.
void RemoveFoldersOfEndedRuns(const std::filesystem::path& base) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(base, error);
       !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    constexpr std::string_view kStem = "kodelcalc-fuzz-";
    if (!name.starts_with(kStem)) continue;
    const long id = std::strtol(name.c_str() + kStem.size(), nullptr, 10);
    if (id > 0 && kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH) {
      std::filesystem::remove_all(entry->path(), error);
    }
  }
}

// The folder that every input saves into, in memory where the system has
// /dev/shm, named after this process and removed when it ends. It is never
// destroyed, so the removal at exit can still name it.
const std::filesystem::path& SaveFolder() {
  static const std::filesystem::path* const folder = [] {
    const std::string name = "kodelcalc-fuzz-" + std::to_string(getpid()) + "-XXXXXX";
    std::filesystem::path base = "/dev/shm";
    std::string pattern = (base / name).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      base = std::filesystem::temp_directory_path();
      pattern = (base / name).string();
      if (mkdtemp(pattern.data()) == nullptr) Fail("a temporary folder can be made", pattern);
    }
    RemoveFoldersOfEndedRuns(base);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(SaveFolder(), ignored);
    });
    return new std::filesystem::path(pattern);
  }();
  return *folder;
}

std::filesystem::path ResultFile() {
  return SaveFolder() / std::filesystem::path(kResultFileName);
}

std::optional<std::string> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FolderEntries() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(SaveFolder())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Converts all of `text` with `converter`, or nothing when any byte does
// not convert.
std::optional<std::string> ConvertWhole(iconv_t converter, std::string_view text) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string input(text);
  char* in = input.data();
  std::size_t inLeft = input.size();
  std::string out(input.size() * 4 + 16, '\0');
  char* next = out.data();
  std::size_t outLeft = out.size();
  if (iconv(converter, &in, &inLeft, &next, &outLeft) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  out.resize(out.size() - outLeft);
  return out;
}

iconv_t Converter(const char* to, const char* from) {
  const iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    Fail("the system converts code page 949", std::string(from) + " -> " + to);
  }
  return converter;
}

std::optional<std::string> Decode949(std::string_view bytes) {
  static const iconv_t decoder = Converter("UTF-8", "CP949");
  return ConvertWhole(decoder, bytes);
}

// True when code page 949 holds the one character `utf8`.
bool InCodePage949(std::string_view utf8) {
  static const iconv_t encoder = Converter("CP949", "UTF-8");
  static std::unordered_map<std::string, bool> known;
  const auto [place, added] = known.try_emplace(std::string(utf8), false);
  if (added) place->second = ConvertWhole(encoder, utf8).has_value();
  return place->second;
}

// The length of the well-formed UTF-8 character at the start of `text`, or
// 0 when it does not start with one.
std::size_t CharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto continues = [&](std::size_t i, unsigned char low, unsigned char high) {
    return i < text.size() && byte(i) >= low && byte(i) <= high;
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return continues(1, 0x80, 0xBF) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return continues(1, low, high) && continues(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return continues(1, low, high) && continues(2, 0x80, 0xBF) && continues(3, 0x80, 0xBF)
               ? 4
               : 0;
  }
  return 0;
}

// The code point of the well-formed UTF-8 character `character`.
char32_t CodePoint(std::string_view character) {
  const auto byte = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(character[i]));
  };
  switch (character.size()) {
    case 1:
      return byte(0);
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
      return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
      return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
             (byte(3) & 0x3F);
  }
}

// True for the characters of Unicode's category Zs, the space separators.
bool IsSpaceSeparator(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// `line` as the file shows it once decoded: each space separator the code
// page lacks as a blank, each other character it lacks as "?". Nothing when
// `line` is not well-formed UTF-8.
std::optional<std::string> AsDecoded(std::string_view line) {
  std::string out;
  while (!line.empty()) {
    const std::size_t length = CharacterLength(line);
    if (length == 0) return std::nullopt;
    const std::string_view character = line.substr(0, length);
    if (InCodePage949(character)) {
      out += character;
    } else {
      out += IsSpaceSeparator(CodePoint(character)) ? ' ' : '?';
    }
    line.remove_prefix(length);
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t end; (end = text.find("\r\n")) != std::string_view::npos;) {
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  if (!text.empty()) lines.emplace_back(text);  // no CR LF at the end
  return lines;
}

}  // namespace
}  // namespace kodelcalc::fuzz

void kodelcalc::fuzz::FuzzOne(const std::uint8_t* data, std::size_t size) {
  const Fields fields(data, size);
  const std::string_view prefix = fields[0];
  const std::size_t entryCount =
      fields[1].empty() ? 0 : static_cast<unsigned char>(fields[1][0]) % 4;
  std::vector<InputEntry> entries;
  for (std::size_t i = 0; i < entryCount; ++i) {
    entries.push_back(
        InputEntry{std::string(fields[2 + 2 * i]), std::string(fields[3 + 2 * i])});
  }
  std::vector<std::string> results;
  for (std::size_t i = 2 + 2 * entryCount; i < fields.count(); ++i) {
    results.emplace_back(fields[i]);
  }
  // Written out only when a property fails: saving is fast, describing not.
  const auto describe = [&] {
    std::string text = "prefix " + Quoted(prefix);
    for (const InputEntry& entry : entries) {
      text += "\nentry " + Quoted(entry.label) + " " + Quoted(entry.text);
    }
    for (const std::string& line : results) text += "\nresult " + Quoted(line);
    return text;
  };

  const NumberSeparators korean;
  const ResultFileWriter writer(SaveFolder(), [] { return kMoment; }, korean);
  const std::optional<std::string> before = FileBytes(ResultFile());
  const Message message = writer.SaveResults(prefix, entries, results);
  const std::optional<std::string> after = FileBytes(ResultFile());

  if (results.empty()) {
    if (message != kNoResults) {
      Fail("no result lines give the no-results message", describe() + "\ngot " + message.text);
    }
    if (before != after) Fail("a refused save keeps the earlier file byte for byte", describe());
    return;
  }
  if (message != kSaved) {
    Fail("a save with result lines succeeds", describe() + "\ngot " + message.text);
  }
  if (FolderEntries() != std::vector<std::string>{"결과저장.txt"}) {
    Fail("the folder holds the result file and no temporary file", describe());
  }
  if (!after) Fail("the saved file can be read", describe());
  const std::optional<std::string> decoded = Decode949(*after);
  if (!decoded) Fail("the saved file is code page 949", describe());

  std::vector<std::string> given{std::string(prefix) + kMoment.date + " " + kMoment.time + ")",
                                 ""};
  for (const InputEntry& entry : entries) {
    given.push_back(entry.label + FormatPattern(entry.text, NumberPattern::Whole, korean));
  }
  given.emplace_back();
  given.insert(given.end(), results.begin(), results.end());
  given.emplace_back();
  given.emplace_back("Made by Nebrix (푸른돌@가람)");

  std::string expected;
  bool wellFormed = true;
  bool breaksLines = false;
  std::vector<std::optional<std::string>> expectedLines;
  for (const std::string& line : given) {
    expectedLines.push_back(AsDecoded(line));
    wellFormed = wellFormed && expectedLines.back().has_value();
    breaksLines = breaksLines || line.find_first_of("\r\n") != std::string::npos;
    if (expectedLines.back()) expected += *expectedLines.back() + "\r\n";
  }
  if (wellFormed) {
    if (*decoded != expected) {
      Fail("the file decodes to the lines it was given",
           describe() + "\ndecoded " + Quoted(*decoded) + "\nexpected " + Quoted(expected));
    }
    return;
  }
  if (breaksLines) return;
  if (!decoded->ends_with("\r\n")) Fail("the file ends with CR LF", describe());
  const std::vector<std::string> lines = SplitLines(*decoded);
  if (lines.size() != expectedLines.size()) {
    Fail("the file has one line per line given",
         describe() + "\nlines " + std::to_string(lines.size()));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (expectedLines[i] && lines[i] != *expectedLines[i]) {
      Fail("each well-formed line is in the file as given",
           describe() + "\nline " + Quoted(lines[i]));
    }
  }
}

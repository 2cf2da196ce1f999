// The web build's code page 949 table against this machine's iconv, from
// which it is made: every character, one at a time, and every broken form
// of a UTF-8 sequence, give the same bytes through the table as through
// iconv ("CP949"), with the fallbacks of ToCodePage949 where iconv refuses.
// The table's converter is linked here alone, without the iconv one.
#include <errno.h>
#include <iconv.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "report/code_page_949.h"
#include "report/utf8_sequence.h"

namespace kodelcalc {
namespace {

struct IconvCloser {
  void operator()(void* descriptor) const { iconv_close(descriptor); }
};

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

class Iconv {
 public:
  Iconv() : descriptor_(iconv_open("CP949", "UTF-8")) {}
  bool Opened() const {
    return descriptor_.get() != reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));
  }

  // The bytes of one UTF-8 sequence, or nothing when iconv refuses it.
  std::optional<std::string> Convert(const std::string& sequence) const {
    std::string input = sequence;
    char* in = input.data();
    std::size_t inLeft = input.size();
    std::array<char, 16> buffer{};
    char* out = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t result = iconv(descriptor_.get(), &in, &inLeft, &out, &outLeft);
    iconv(descriptor_.get(), nullptr, nullptr, nullptr, nullptr);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    return std::string(buffer.data(), buffer.size() - outLeft);
  }

  // What ToCodePage949 must give for one UTF-8 sequence.
  std::string Expected(const std::string& sequence) const {
    if (std::optional<std::string> bytes = Convert(sequence)) return *bytes;
    return IsSpaceSeparatorOutsideCodePage949(sequence) ? " " : "?";
  }

 private:
  std::unique_ptr<void, IconvCloser> descriptor_;
};

TEST(CodePage949Table, GivesWhatIconvGivesForEveryCharacter) {
  const Iconv iconv;
  ASSERT_TRUE(iconv.Opened());
  int compared = 0;
  int converted = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string sequence = Utf8Of(c);
    const std::string expected = iconv.Expected(sequence);
    ASSERT_EQ(ToCodePage949(sequence), expected) << "U+" << std::hex << std::uppercase
                                                 << static_cast<std::uint32_t>(c);
    ++compared;
    if (iconv.Convert(sequence)) ++converted;
  }
  EXPECT_EQ(compared, 0x110000 - 0x800);
  // Code page 949: ASCII and 17,048 two-byte characters, the 11,172 Hangul
  // syllables among them.
  EXPECT_GT(converted, 17000);
}

TEST(CodePage949Table, GivesWhatIconvGivesForBrokenSequences) {
  const Iconv iconv;
  ASSERT_TRUE(iconv.Opened());
  std::vector<std::string> broken;
  for (int lead = 0x80; lead <= 0xFF; ++lead) broken.push_back(std::string(1, static_cast<char>(lead)));
  // Overlong forms, surrogates, values beyond U+10FFFF, cut sequences.
  broken.insert(broken.end(), {"\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xE0\x9F\xBF",
                               "\xED\xA0\x80", "\xED\xBF\xBF", "\xF0\x80\x80\x80",
                               "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF7\xBF\xBF\xBF",
                               "\xEA\xB0", "\xF0\x9F\x98", "\xC2"});
  for (const std::string& sequence : broken) {
    // The whole text as the iconv converter walks it: one sequence at a
    // time, each refused one as one "?" (or a blank).
    std::string expected;
    for (std::string_view rest = sequence; !rest.empty();) {
      const std::size_t length = Utf8SequenceLength(rest);
      expected += iconv.Expected(std::string(rest.substr(0, length)));
      rest.remove_prefix(length);
    }
    EXPECT_EQ(ToCodePage949("a" + sequence + "b"), "a" + expected + "b")
        << ::testing::PrintToString(sequence);
  }
}

}  // namespace
}  // namespace kodelcalc

#include "report/code_page_949.h"

#include <gtest/gtest.h>

#include <string>

namespace kodelcalc {
namespace {

struct ConversionCase {
  const char* name;
  std::string utf8;
  std::string bytes;
};

TEST(ToCodePage949, WritesEachCharacterInItsBytes) {
  const ConversionCase cases[] = {
      {"empty", "", ""},
      {"ascii", "Made by (1,000.5) ~@\r\n", "Made by (1,000.5) ~@\r\n"},
      {"file name", "결과저장.txt", "\xB0\xE1\xB0\xFA\xC0\xFA\xC0\xE5.txt"},
      // Syllables outside the 2,350 of the older Korean standard, which the
      // EUC-KR tables replace or refuse.
      {"extended syllable", "똠", "\x8C\x63"},
      {"extended syllable 2", "햏", "\xC1\x64"},
      {"last syllable", "힣", "\xC6\x52"},
      {"symbols", "↔→€", "\xA1\xEA\xA1\xE6\xA2\xE6"},
      {"unit", "34.236억", "34.236\xBE\xEF"},
      // Not in the code page: each becomes one "?".
      {"latin letter", "é", "?"},
      {"emoji", "😀", "?"},
      {"mixed", "a😀bé가", "a?b?\xB0\xA1"},
      {"question mark", "?", "?"},
      // Spaces it lacks, the digit groups of French and Russian among them,
      // become ordinary blanks; the ideographic space is in it.
      {"no-break space", "1\u00A0000", "1 000"},
      {"narrow no-break space", "1\u202F000", "1 000"},
      {"other spaces", "\u1680\u2000\u2007\u2009\u200A\u205F", "      "},
      {"ideographic space", "1\u3000" "000", "1\xA1\xA1" "000"},
      {"zero width space", "\u200B", "?"},
      {"overlong no-break space", "\xE0\x82\xA0", "?"},
      // Broken UTF-8: each stray byte is one "?".
      {"stray byte", "a\xFF" "b", "a?b"},
      {"cut sequence", "\xEA\xB0", "??"},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> bytes = ToCodePage949(c.utf8);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, c.bytes);
  }
}

TEST(ToCodePage949, ConvertsLongTextsWhole) {
  std::string text;
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    text += "똠😀a";
    expected += "\x8C\x63?a";
  }
  EXPECT_EQ(ToCodePage949(text), expected);
}

}  // namespace
}  // namespace kodelcalc

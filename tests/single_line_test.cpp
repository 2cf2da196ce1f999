// What a single-line text box takes of a pasted text.
#include "ui/single_line.h"

#include <gtest/gtest.h>

#include <string>

#include "test_printers.h"

namespace kodelcalc {
namespace {

using namespace std::string_literals;

TEST(SingleLine, KeepsWhatComesBeforeTheFirstLineBreakAndNoNul) {
  const struct {
    const char* name;
    std::string pasted;
    std::string kept;
  } cases[] = {
      {"one line", "1,000,000", "1,000,000"},
      {"empty", "", ""},
      {"CR LF", "12\r\n34", "12"},
      {"LF", "12\n34", "12"},
      {"CR", "12\r34", "12"},
      {"a trailing CR LF, as copied from a text file", "1000000\r\n", "1000000"},
      {"several lines", "-95\r\n1000000\r\n2.5", "-95"},
      {"a break first", "\r\n34", ""},
      {"VT", "12\v34", "12"},
      {"FF", "12\f34", "12"},
      {"NEL", "12\u008534", "12"},
      {"line separator", "12\u202834", "12"},
      {"paragraph separator", "12\u202934", "12"},
      {"Hangul and a break", "천명\r\n경험치", "천명"},
      {"a NUL", "12\0"s "34", "1234"},
      {"only NULs", "\0\0"s, ""},
      {"NULs around a break", "\0"s "1\0"s "2\n\0"s "3", "12"},
      {"a tab stays", "12\t34", "12\t34"},
      {"other characters starting with E2 80 stay", "1\u20262\u202F3", "1\u20262\u202F3"},
      {"other characters starting with C2 stay", "1\u00A02", "1\u00A02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SingleLine(c.pasted), c.kept);
  }
}

}  // namespace
}  // namespace kodelcalc

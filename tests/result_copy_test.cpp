// What a copy from a result list yields for each kind of selection.
#include "ui/result_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_printers.h"

namespace kodelcalc {
namespace {

// Rows count from 0, so 4 is the last one. Row 3 ends in a blank, which a copy must keep.
const std::vector<std::string> kLines{
    "데미지 감소율 : 72.4375%", "실제 데미지 : 275,625", "4,545,454.55전",
    "실제 데미지 : ",           "22.00원",
};

// The rows act as a set: sorted, each taken once, those outside the list dropped. {4, 1} gives row
// 1 and then row 4, {2, 2} gives row 2 once, and {-1, 1, 5, 99} gives row 1 alone. The line end
// stands only between lines, so a single line has none.
TEST(CopiedLines, GivesTheSelectedLinesInListOrderJoinedByTheLineEnd) {
  const struct {
    const char* name;
    std::vector<int> rows;
    const char* lf;    // joined by "\n"
    const char* crlf;  // joined by "\r\n"
  } cases[] = {
      {"none", {}, "", ""},
      {"one", {2}, "4,545,454.55전", "4,545,454.55전"},
      {"the first", {0}, "데미지 감소율 : 72.4375%", "데미지 감소율 : 72.4375%"},
      {"a line ending in a blank", {3}, "실제 데미지 : ", "실제 데미지 : "},
      {"several in a row", {1, 2, 3}, "실제 데미지 : 275,625\n4,545,454.55전\n실제 데미지 : ",
       "실제 데미지 : 275,625\r\n4,545,454.55전\r\n실제 데미지 : "},
      {"not contiguous", {0, 2, 4}, "데미지 감소율 : 72.4375%\n4,545,454.55전\n22.00원",
       "데미지 감소율 : 72.4375%\r\n4,545,454.55전\r\n22.00원"},
      {"selected in reverse order", {4, 1}, "실제 데미지 : 275,625\n22.00원",
       "실제 데미지 : 275,625\r\n22.00원"},
      {"the same row twice", {2, 2}, "4,545,454.55전", "4,545,454.55전"},
      {"all", {0, 1, 2, 3, 4},
       "데미지 감소율 : 72.4375%\n실제 데미지 : 275,625\n4,545,454.55전\n실제 데미지 : \n22.00원",
       "데미지 감소율 : 72.4375%\r\n실제 데미지 : 275,625\r\n4,545,454.55전\r\n실제 데미지 : "
       "\r\n22.00원"},
      {"all, last to first", {4, 3, 2, 1, 0},
       "데미지 감소율 : 72.4375%\n실제 데미지 : 275,625\n4,545,454.55전\n실제 데미지 : \n22.00원",
       "데미지 감소율 : 72.4375%\r\n실제 데미지 : 275,625\r\n4,545,454.55전\r\n실제 데미지 : "
       "\r\n22.00원"},
      {"rows outside the list", {-1, 1, 5, 99}, "실제 데미지 : 275,625",
       "실제 데미지 : 275,625"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both line ends run over the same rows, so a difference between them can only come from the
    // joining.
    EXPECT_EQ(CopiedLines(kLines, c.rows, "\n"), c.lf);
    EXPECT_EQ(CopiedLines(kLines, c.rows, "\r\n"), c.crlf);
  }
}

TEST(CopiedLines, AnEmptyListGivesNothing) {
  // An empty list has no row 0, so this selection must be dropped like one past the end.
  const std::vector<int> rows{0};
  EXPECT_EQ(CopiedLines({}, rows, "\n"), "");
}

}  // namespace
}  // namespace kodelcalc

// kodelcalc.exe's result list as its lines grow: the horizontal scroll bar
// reaches the end of the longest line wherever that line is, and again once
// a change of dots per inch gives the list another font.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_program.h"
#include "win32/text.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;
using Lines = std::vector<std::string>;

// The width of the widest of `lines` in the font of `list`, in pixels.
LONG WidestIn(HWND list, const Lines& lines) {
  HDC dc = GetDC(list);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
  LONG widest = 0;
  for (const std::string& line : lines) {
    const std::wstring wide = Widen(line);
    SIZE size = {};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    widest = std::max(widest, size.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return widest;
}

// The list scrolls sideways just far enough for its longest line.
void ExpectReachesTheLongestLine(HWND list) {
  const LONG widest = WidestIn(list, ListLines(list));
  const auto extent = static_cast<LONG>(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0));
  EXPECT_GE(extent, widest);
  EXPECT_LE(extent, widest + 8);
}

TEST(Win32ResultList, TheScrollRangeReachesTheEndOfTheLongestLine) {
  Win32Program program;
  Win32FormWindow* window = OpenFromMain(program, "koac");
  ASSERT_NE(window, nullptr);
  HWND list = program.Control("koac", "List1");
  RECT client;
  GetClientRect(list, &client);
  const std::string longer =
      "총 경험치(휴경 적용시) : 171.180억 (378.540억), 그 다음에도 이어지는 긴 줄";
  const std::string longest = longer + "보다 더 길게, 목록의 폭을 두 번은 넘도록 이어지는 줄";
  const struct {
    const char* what;
    Lines lines;
  } appends[] = {
      {"a long line", {longer}},
      {"shorter lines after it", {"데미지 감소율 : 72.4375%", "실제 데미지 : 275,625"}},
      {"the longest among short ones", {"1굴 경험치 : 345,600,000", longest, "x"}},
      {"more short lines", {"2굴", "3굴"}},
  };
  for (const auto& append : appends) {
    SCOPED_TRACE(append.what);
    window->AppendLines("List1", append.lines);
    program.Pump();
    ExpectReachesTheLongestLine(list);
  }
  EXPECT_GT(WidestIn(list, {longest}), client.right) << "the line fits in the list";
  EXPECT_EQ(ListLines(list).size(), 8u);

  // What Windows sends when the window moves to a screen of another scale.
  for (const UINT dpi : {144u, window->Dpi()}) {
    SCOPED_TRACE(dpi);
    RECT place;
    GetWindowRect(window->Handle(), &place);
    SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&place));
    program.Pump();
    ExpectReachesTheLongestLine(list);
  }
}

}  // namespace
}  // namespace kodelcalc

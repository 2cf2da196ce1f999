#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kodelcalc {

// What a copy from a result list puts on the clipboard: the lines at
// `selectedRows`, in the list's order whatever order they were selected in,
// each once, exactly as shown, joined by `lineEnd` (the platform's line
// ending) with none after the last. Rows outside the list are left out;
// nothing selected gives "".
//   {"a", "b", "c"}, rows {2, 0}, "\r\n" -> "a\r\nc"
//   {"a", "b", "c"}, rows {1, 1}, "\n"   -> "b"
std::string CopiedLines(std::span<const std::string> lines,
                        std::span<const int> selectedRows,
                        std::string_view lineEnd);

// What screen readers call a window's result list, which has no label: the
// window's title and "결과".
//   "방어력 계산" -> "방어력 계산 결과"
std::string ResultListName(std::string_view title);

// The commands of a result list's context menu.
enum class ListCommand {
  Copy,     // the selected lines; greyed while none is selected
  CopyAll,  // every line
};

struct ListMenuItem {
  ListCommand command;
  std::string_view caption;   // "&" marks the access key, as both toolkits write it
  std::string_view shortcut;  // the key that does the same in the list, which
                              // the menu shows beside the caption ("" for none),
                              // in the form Qt's QKeySequence reads
};

// The result list's context menu, top to bottom. "모두 복사" shows no key:
// Ctrl+A selects every line, and only Ctrl+C after it copies them.
inline constexpr ListMenuItem kResultListMenu[] = {
    {ListCommand::Copy, "복사(&C)", "Ctrl+C"},
    {ListCommand::CopyAll, "모두 복사(&A)", ""},
};

}  // namespace kodelcalc

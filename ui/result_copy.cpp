#include "ui/result_copy.h"

#include <cstddef>
#include <vector>

namespace kodelcalc {

std::string CopiedLines(std::span<const std::string> lines,
                        std::span<const int> selectedRows,
                        std::string_view lineEnd) {
  std::vector<bool> selected(lines.size(), false);
  for (const int row : selectedRows) {
    if (row >= 0 && static_cast<std::size_t>(row) < lines.size()) {
      selected[static_cast<std::size_t>(row)] = true;
    }
  }
  std::string text;
  bool first = true;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    if (!selected[row]) continue;
    if (!first) text += lineEnd;
    text += lines[row];
    first = false;
  }
  return text;
}

std::string ResultListName(std::string_view title) {
  return std::string(title) + " 결과";
}

}  // namespace kodelcalc

#include "ui/single_line.h"

namespace kodelcalc {
namespace {

// The length of the line break at the start of `text`, or 0.
std::size_t LineBreakLength(std::string_view text) {
  switch (text.front()) {
    case '\r':
    case '\n':
    case '\v':
    case '\f':
      return 1;
    default:
      break;
  }
  if (text.starts_with("\u0085")) return 2;
  if (text.starts_with("\u2028") || text.starts_with("\u2029")) return 3;
  return 0;
}

}  // namespace

std::string SingleLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (; !text.empty(); text.remove_prefix(1)) {
    if (LineBreakLength(text) > 0) break;
    if (text.front() != '\0') line += text.front();
  }
  return line;
}

}  // namespace kodelcalc

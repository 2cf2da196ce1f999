#include "ui/drop_down_list.h"

namespace kodelcalc {
namespace {

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool BeginsWith(std::string_view entry, std::string_view shown) {
  if (entry.size() < shown.size()) return false;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (Folded(entry[i]) != Folded(shown[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::size_t> HighlightOnOpen(std::span<const std::string> entries,
                                           std::string_view shown) {
  if (shown.empty()) return std::nullopt;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (BeginsWith(entries[i], shown)) return i;
  }
  return std::nullopt;
}

}  // namespace kodelcalc

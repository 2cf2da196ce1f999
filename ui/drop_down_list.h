#pragma once

// What an editable drop-down list does as its list opens, the same in
// every toolkit.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kodelcalc {

// How many entries an opened list shows at once: a list of as many or
// fewer shows them all, a longer one this many and a scroll bar for the
// rest. kosu's ten levels show whole.
inline constexpr int kOpenListEntries = 12;

// The entry an opened list highlights, where the keys start from: the
// first of `entries` (UTF-8) that begins with `shown`, what the box's text
// field shows, ignoring case as Windows' and Qt's boxes do (the letters A
// to Z; Hangul has no case), or none for an empty text or one that begins
// no entry. With none, the first arrow or paging key highlights the first
// entry, and Enter closes the list and picks nothing.
//   kora's right-hand list, "금" -> 5 (금장패), whatever was picked before
//   "강철패" -> 3; "아이템 선택" (the prompt) -> none; "" -> none
//   {"Blog", "blue"}, "BL" -> 0; "blu" -> 1
std::optional<std::size_t> HighlightOnOpen(std::span<const std::string> entries,
                                           std::string_view shown);

}  // namespace kodelcalc

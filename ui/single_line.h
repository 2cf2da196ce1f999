#pragma once

#include <string>
#include <string_view>

namespace kodelcalc {

// What a single-line text box takes of `text` (UTF-8) that is pasted,
// dropped or typed into it: what comes before the first line break, as
// single-line boxes on Windows take a pasted text, and no NUL character
// anywhere. Line breaks are Unicode's mandatory ones: CR, LF (so CR LF too),
// VT, FF, NEL (U+0085), U+2028 and U+2029.
//   "12\r\n34" -> "12"    "\n34" -> ""    "1\0" "2" -> "12"    "123" -> "123"
std::string SingleLine(std::string_view text);

}  // namespace kodelcalc

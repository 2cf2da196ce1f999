#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kodelcalc {

// UTF-8 text in the Korean code page 949 (Unified Hangul Code): ASCII as
// one byte, each of the 11,172 Hangul syllables and the other characters
// of the code page as two. A space the code page cannot hold (the no-break
// spaces that group digits in French or Russian) becomes an ordinary blank;
// any other character it cannot hold, and each broken UTF-8 sequence,
// becomes "?"; nothing else is approximated.
//   "결과저장" -> B0 E1 B0 FA C0 FA C0 E5;  "똠" -> 8C 63;  "A1" -> 41 31
//   "1\u202F000" -> "1 000";  "\u3000" -> A1 A1
//   "é" -> "?";  "😀" -> "?"
// Gives nothing when the system offers no conversion to code page 949.
std::optional<std::string> ToCodePage949(std::string_view utf8);

}  // namespace kodelcalc

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kodelcalc {

// UTF-8 text in the Korean code page 949 (Unified Hangul Code): ASCII as
// one byte, each of the 11,172 Hangul syllables and the other characters
// of the code page as two. A character that the code page cannot hold, and
// each broken UTF-8 sequence, becomes "?"; nothing is approximated.
//   "결과저장" -> B0 E1 B0 FA C0 FA C0 E5;  "똠" -> 8C 63;  "A1" -> 41 31
//   "é" -> "?";  "😀" -> "?"
// Gives nothing when the system offers no conversion to code page 949.
std::optional<std::string> ToCodePage949(std::string_view utf8);

}  // namespace kodelcalc

#pragma once

#include <cstddef>
#include <string_view>

namespace kodelcalc {

// The length of the UTF-8 sequence that `text` (not empty) starts with:
// 2, 3 or 4 for a lead byte followed by enough continuation bytes, else 1,
// so that a broken sequence is given up one byte at a time. Overlong forms
// and surrogates pass here; the converters refuse them.
//   "가" (EA B0 80) -> 3;  "a" -> 1;  EA B0 (cut) -> 1;  FF -> 1
inline std::size_t Utf8SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

// True when the UTF-8 sequence `character` is a space separator (Unicode
// category Zs) that code page 949 lacks: the no-break spaces that locales
// group digits with (U+00A0 in Russian, U+202F in French), the thin and
// other fixed-width spaces (U+2000 to U+200A), U+1680 and U+205F. The file
// shows each as an ordinary blank. U+0020 and U+3000 are in the code page.
//   "\u202F" -> true;  "\u3000" -> false;  "\u200B" (no width) -> false
inline bool IsSpaceSeparatorOutsideCodePage949(std::string_view character) {
  if (character == "\u00A0" || character == "\u1680" || character == "\u202F" ||
      character == "\u205F") {
    return true;
  }
  // U+2000 to U+200A: E2 80 80 to E2 80 8A.
  return character.size() == 3 && character.substr(0, 2) == "\xE2\x80" &&
         static_cast<unsigned char>(character[2]) >= 0x80 &&
         static_cast<unsigned char>(character[2]) <= 0x8A;
}

}  // namespace kodelcalc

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

}  // namespace kodelcalc

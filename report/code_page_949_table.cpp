// ToCodePage949 from a table made at build time from the build machine's
// iconv (make_code_page_949_table.py), for systems that have no Korean
// converter of their own, as WebAssembly under WASI. It gives what the
// iconv converter gives, byte for byte: a character of the table becomes its
// code, a space the code page lacks a blank, and any other character or
// broken UTF-8 sequence one "?", and the few characters iconv drops
// nothing.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "report/code_page_949.h"
#include "report/utf8_sequence.h"

namespace kodelcalc {
namespace {

// `count` consecutive characters from `first` have consecutive codes from
// `code`: one byte below 0x80, else two, the lead byte first; or, with
// kNothing, are written as nothing, as iconv drops them.
struct CodeRun {
  char32_t first;
  std::uint16_t code;
  std::uint16_t count;
};
constexpr std::int32_t kNothing = 0xFFFF;

constexpr CodeRun kRuns[] = {
#include "code_page_949_table_data.inc"
};

// The character of one UTF-8 sequence as Utf8SequenceLength delimits it,
// or -1 when it is broken: a lone byte of 0x80 or above, an overlong form,
// a surrogate or a value beyond U+10FFFF.
std::int32_t CharacterOf(std::string_view sequence) {
  const auto byte = [&sequence](std::size_t i) {
    return static_cast<std::int32_t>(static_cast<unsigned char>(sequence[i]));
  };
  switch (sequence.size()) {
    case 1:
      return byte(0) < 0x80 ? byte(0) : -1;
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: {
      const std::int32_t c = (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
      return c < 0x800 || (c >= 0xD800 && c <= 0xDFFF) ? -1 : c;
    }
    default: {
      const std::int32_t c = (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 |
                             (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
      return c < 0x10000 || c > 0x10FFFF ? -1 : c;
    }
  }
}

// The code of `character`, or -1 when the code page lacks it.
std::int32_t CodeOf(std::int32_t character) {
  const auto after = std::upper_bound(
      std::begin(kRuns), std::end(kRuns), character,
      [](std::int32_t c, const CodeRun& run) { return c < static_cast<std::int32_t>(run.first); });
  if (after == std::begin(kRuns)) return -1;
  const CodeRun& run = *std::prev(after);
  const std::int32_t offset = character - static_cast<std::int32_t>(run.first);
  if (offset >= run.count) return -1;
  return run.code == kNothing ? kNothing : run.code + offset;
}

}  // namespace

std::optional<std::string> ToCodePage949(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const std::string_view sequence = utf8.substr(0, Utf8SequenceLength(utf8));
    utf8.remove_prefix(sequence.size());
    const std::int32_t character = CharacterOf(sequence);
    const std::int32_t code = character < 0 ? -1 : CodeOf(character);
    if (code < 0) {
      out += IsSpaceSeparatorOutsideCodePage949(sequence) ? ' ' : '?';
    } else if (code == kNothing) {
      continue;
    } else if (code < 0x80) {
      out += static_cast<char>(code);
    } else {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    }
  }
  return out;
}

}  // namespace kodelcalc

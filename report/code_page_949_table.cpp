// ToCodePage949 from a table made at build time from the build machine's
// iconv (make_code_page_949_table.py), for systems that have no Korean
// converter of their own, as WebAssembly under WASI. It gives what the
// iconv converter gives, byte for byte: a character of the table becomes its
// code, a space the code page lacks a blank, and any other character or
// broken UTF-8 sequence one "?", and the few characters iconv drops
// nothing.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <vector>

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

// kHangulInKsRows, kGridRows, kGridDeltas and kRuns, as the script that
// makes them describes.
#include "code_page_949_table_data.inc"

constexpr char32_t kHangulFirst = 0xAC00;
constexpr std::int32_t kHangulCount = 11172;
// The KS X 1001 rows: lead and trail bytes from A1, 94 of each.
constexpr std::int32_t kKsFirst = 0xA1;
constexpr std::int32_t kKsCells = 94;

// The code of the Hangul syllable numbered `syllable` from U+AC00. Unified
// Hangul Code gives the syllables that KS X 1001 has its cells from B0 A1
// on, in order, and the others the cells of the lead bytes 81 to C6 that
// lie outside the KS X 1001 rows, in order: trail bytes 41 to 5A, 61 to 7A
// and 81 to FE (to A0 only, from the lead A1 on).
std::int32_t HangulCode(std::int32_t syllable) {
  // Of each byte of kHangulInKsRows, the syllables of the KS X 1001 rows
  // before it: made once, at the first save.
  static const std::vector<std::uint16_t> counted = [] {
    std::vector<std::uint16_t> made;
    std::uint16_t count = 0;
    for (const std::uint8_t byte : kHangulInKsRows) {
      made.push_back(count);
      count = static_cast<std::uint16_t>(count + std::popcount(static_cast<unsigned>(byte)));
    }
    return made;
  }();
  const unsigned byte = kHangulInKsRows[syllable / 8];
  const std::int32_t before =  // syllables of the KS X 1001 rows before it
      counted[static_cast<std::size_t>(syllable / 8)] +
      std::popcount(byte & ((1u << (syllable % 8)) - 1));
  if ((byte >> (syllable % 8)) & 1) {
    return (0xB0 + before / kKsCells) << 8 | (kKsFirst + before % kKsCells);
  }
  std::int32_t cell = syllable - before;  // among the extension's cells
  constexpr std::int32_t kFullRow = 26 + 26 + 126;  // 41-5A, 61-7A, 81-FE
  constexpr std::int32_t kFullRows = kKsFirst - 0x81;  // leads 81 to A0
  constexpr std::int32_t kShortRow = 26 + 26 + 32;  // 41-5A, 61-7A, 81-A0
  std::int32_t lead = 0x81;
  if (cell < kFullRows * kFullRow) {
    lead += cell / kFullRow;
    cell %= kFullRow;
  } else {
    cell -= kFullRows * kFullRow;
    lead = kKsFirst + cell / kShortRow;
    cell %= kShortRow;
  }
  const std::int32_t trail = cell < 26 ? 0x41 + cell : cell < 52 ? 0x61 + cell - 26 : 0x81 + cell - 52;
  return lead << 8 | trail;
}

// The characters of the grid of the other KS X 1001 cells, with their
// codes, in the order of the characters: made once, at the first save.
struct GridEntry {
  char32_t character;
  std::uint16_t code;
};
const std::vector<GridEntry>& GridByCharacter() {
  static const std::vector<GridEntry> entries = [] {
    std::vector<GridEntry> made;
    std::uint16_t character = 0;
    for (std::size_t cell = 0; cell < std::size(kGridDeltas); ++cell) {
      if (kGridDeltas[cell] == 0) continue;
      character = static_cast<std::uint16_t>(character + kGridDeltas[cell]);
      const auto lead = static_cast<std::uint16_t>(kGridRows[cell / kKsCells]);
      const auto trail = static_cast<std::uint16_t>(kKsFirst + cell % kKsCells);
      made.push_back(GridEntry{character, static_cast<std::uint16_t>(lead << 8 | trail)});
    }
    std::sort(made.begin(), made.end(), [](const GridEntry& a, const GridEntry& b) {
      return a.character < b.character;
    });
    return made;
  }();
  return entries;
}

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
  if (character >= static_cast<std::int32_t>(kHangulFirst) &&
      character < static_cast<std::int32_t>(kHangulFirst) + kHangulCount) {
    return HangulCode(character - static_cast<std::int32_t>(kHangulFirst));
  }
  const auto after = std::upper_bound(
      std::begin(kRuns), std::end(kRuns), character,
      [](std::int32_t c, const CodeRun& run) { return c < static_cast<std::int32_t>(run.first); });
  if (after != std::begin(kRuns)) {
    const CodeRun& run = *std::prev(after);
    const std::int32_t offset = character - static_cast<std::int32_t>(run.first);
    if (offset < run.count) return run.code == kNothing ? kNothing : run.code + offset;
  }
  const std::vector<GridEntry>& grid = GridByCharacter();
  const auto found = std::lower_bound(
      grid.begin(), grid.end(), character,
      [](const GridEntry& entry, std::int32_t c) { return static_cast<std::int32_t>(entry.character) < c; });
  if (found == grid.end() || static_cast<std::int32_t>(found->character) != character) return -1;
  return found->code;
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

/*
 * Breaks text into lines by a greedy scan over its blanks: a line grows until the next word no
 * longer fits, then ends at the last blank that did. The caption overload runs the same scan with
 * a width computed from HalfEms in place of a toolkit's measure.
 */
#include "ui/caption_wrap.h"

namespace kodelcalc {
namespace {

std::string_view WithoutBlanksAtEnds(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Half ems: one for each ASCII character, two for each other character.
// Continuation bytes of UTF-8 start no character.
int HalfEms(std::string_view text) {
  int halfEms = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      halfEms += 1;
    } else if ((byte & 0xC0) != 0x80) {
      halfEms += 2;
    }
  }
  return halfEms;
}

}  // namespace

std::vector<std::string> WrapAtBlanks(std::string_view text, int width,
                                      const TextWidth& measure) {
  text = WithoutBlanksAtEnds(text);
  auto fits = [&](std::string_view line) {
    return measure(WithoutBlanksAtEnds(line)) <= width;
  };
  // Most texts fit on one line: one measure.
  if (fits(text)) return {std::string(text)};
  std::vector<std::string> lines;
  std::size_t lineStart = 0;
  std::size_t lastFit = std::string_view::npos;  // a blank ending a line that fits
  std::size_t i = 0;
  while (i <= text.size()) {
    if (i == text.size() || text[i] == ' ') {
      const std::string_view candidate = text.substr(lineStart, i - lineStart);
      // The first word of a line is accepted unmeasured, so a word wider than the width still gets
      // its line and the scan moves on.
      if (lastFit == std::string_view::npos || fits(candidate)) {
        lastFit = i;
      } else {
        // Where several blanks stand together, lastFit can be a later one, so those before it are
        // trimmed here.
        lines.emplace_back(WithoutBlanksAtEnds(text.substr(lineStart, lastFit - lineStart)));
        lineStart = lastFit;
        while (lineStart < text.size() && text[lineStart] == ' ') ++lineStart;
        lastFit = std::string_view::npos;
        // The word that did not fit becomes the first word of the new line.
        i = lineStart;
        continue;
      }
    }
    ++i;
  }
  // Empty text still yields one empty line, even if `width` is negative.
  if (lineStart < text.size() || lines.empty()) {
    lines.emplace_back(text.substr(lineStart));
  }
  return lines;
}

std::vector<std::string> WrapAtBlanks(std::string_view caption, int emPixels,
                                      int width) {
  return WrapAtBlanks(caption, width, [emPixels](std::string_view line) {
    // Multiplying before halving loses less: 5 half ems at em 13 give 65 / 2 = 32, while 5 * (13 /
    // 2) would give 30.
    return HalfEms(line) * emPixels / 2;
  });
}

}  // namespace kodelcalc

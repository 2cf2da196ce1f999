#include "ui/caption_wrap.h"

#include <algorithm>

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

// The code point of the UTF-8 character at `at` in `text`, and moves `at`
// past it.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const char32_t lead = static_cast<unsigned char>(text[at++]);
  const int continuations = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t code = continuations == 0 ? lead : lead & (char32_t{0x3F} >> continuations);
  for (int i = 0; i < continuations && at < text.size(); ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[at++]) & char32_t{0x3F});
  }
  return code;
}

bool IsClosingMark(char32_t c) {
  switch (c) {
    case U':': case U';': case U',': case U'.': case U'!': case U'?':
    case U')': case U']': case U'}':
    case U'\uFF1A': case U'\uFF1B': case U'\uFF0C': case U'\uFF0E': case U'\uFF01':
    case U'\uFF1F': case U'\uFF09': case U'\uFF3D': case U'\uFF5D':
    case U'\u3001': case U'\u3002': case U'\u2026': case U'\u300D': case U'\u300F':
      return true;
    default:
      return false;
  }
}

// Whether a line may break at the blank at `at`: not where the word after
// the blanks there is closing marks alone.
bool BreaksAt(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  if (at == text.size()) return true;
  const std::size_t end = std::min(text.find(' ', at), text.size());
  while (at < end) {
    if (!IsClosingMark(NextCodePoint(text, at))) return true;
  }
  return false;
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
    if (i == text.size() || (text[i] == ' ' && BreaksAt(text, i))) {
      const std::string_view candidate = text.substr(lineStart, i - lineStart);
      if (lastFit == std::string_view::npos || fits(candidate)) {
        lastFit = i;
      } else {
        lines.emplace_back(WithoutBlanksAtEnds(text.substr(lineStart, lastFit - lineStart)));
        lineStart = lastFit;
        while (lineStart < text.size() && text[lineStart] == ' ') ++lineStart;
        lastFit = std::string_view::npos;
        i = lineStart;
        continue;
      }
    }
    ++i;
  }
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

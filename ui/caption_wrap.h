#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kodelcalc {

// Splits a button's `caption` (UTF-8) into the lines it takes within
// `width` pixels, breaking only at blanks, as classic Windows buttons do:
// each line holds as many words as fit, a word wider than the width stands
// on a line of its own, and the blanks at a break are dropped. Widths are
// measured as in the fixed-pitch Korean UI font the captions were laid out
// in: half an em (`emPixels`) for an ASCII character or blank, a whole em
// for any other, so the captions break where they were meant to with any
// font.
//   "천명 경험치  계 산", em 12, width 85 -> "천명 경험치", "계 산"
//   "계산하기", em 12, width 73 -> "계산하기"
std::vector<std::string> WrapAtBlanks(std::string_view caption, int emPixels,
                                      int width);

}  // namespace kodelcalc

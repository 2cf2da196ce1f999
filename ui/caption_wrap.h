#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kodelcalc {

// The width in pixels of a line of text (UTF-8), as a toolkit measures it
// in a control's font.
using TextWidth = std::function<int(std::string_view line)>;

// Splits `text` (UTF-8) into the lines it takes within `width` pixels,
// breaking only at blanks: each line holds as many words as fit by
// `measure`, a word wider than the width stands on a line of its own, and
// the blanks at a break, and those at either end, are dropped (they take no
// room at the end of a line). A word of closing marks alone (":", "...",
// ")", of the marks : ; , . ! ? ) ] } and their full-width forms, 、 。 …
// 」 』) stays on the line of the word before it, so no line starts with
// one. Joined again with the blanks dropped at their breaks, the lines are
// the text.
//   "왼손 : " that measures 36 with its last blank and 33 without, width 33
//     -> "왼손 :"
//   "\"별빛\" 연합 카페 :" where all but its colon fits -> "\"별빛\" 연합", "카페 :"
std::vector<std::string> WrapAtBlanks(std::string_view text, int width,
                                      const TextWidth& measure);

// WrapAtBlanks for a button's `caption`, measured as in the fixed-pitch
// Korean UI font the captions were laid out in: half an em (`emPixels`) for
// an ASCII character or blank, a whole em for any other, so the captions
// break where they were meant to with any font.
//   "천명 경험치  계 산", em 12, width 85 -> "천명 경험치", "계 산"
//   "계산하기", em 12, width 73 -> "계산하기"
std::vector<std::string> WrapAtBlanks(std::string_view caption, int emPixels,
                                      int width);

}  // namespace kodelcalc

#pragma once

#include <QImage>
#include <QSize>

namespace kodelcalc {

// The size of the about window's picture, in pixels.
inline constexpr QSize kCharacterPictureSize(197, 287);

// The about window's picture, drawn here rather than loaded: a cheerful
// game character with a sword and a red cape, standing on a meadow under a
// blue sky, above a status panel with its name "푸른돌", its level and its
// HP, MP and EXP bars. It is kCharacterPictureSize, in colour, and the same
// at every call. The picture box shows it from its top-left corner and, with
// its frame, cuts off the rightmost 8 and bottom 2 columns and rows, so
// nothing but sky and meadow lies there.
QImage DrawCharacterPicture();

}  // namespace kodelcalc

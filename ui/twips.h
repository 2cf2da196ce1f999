#pragma once

#include "ui/form.h"

namespace kodelcalc {

// Pixels of `twips` at `dpi` dots per inch (96: 15 twips to a pixel),
// halves rounded up: 240 -> 16, 200 -> 13, 1335 -> 89; at 192 dpi,
// 200 -> 27.
constexpr int TwipsToPixels(int twips, int dpi = 96) {
  return (twips * dpi + 720) / 1440;
}

// A rectangle in pixels; its place and its size are each rounded from
// twips.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

constexpr PixelRect ToPixels(const TwipsRect& twips, int dpi = 96) {
  return PixelRect{TwipsToPixels(twips.left, dpi), TwipsToPixels(twips.top, dpi),
                   TwipsToPixels(twips.width, dpi), TwipsToPixels(twips.height, dpi)};
}

// Where `control` of `description` lies in its window's client area, in
// pixels at `dpi`: its table's place, and for an option button, whose
// place the table gives within its frame, its frame's place plus its own,
// each rounded to pixels.
//   koex's op(1) at {2160, 260, 1215, 180} in Frame1 at {360, 240, 3735, 615}
//     -> {168, 33, 81, 12}; Frame1 -> {24, 16, 249, 41}
PixelRect PlaceInClientArea(const FormDescription& description, const Control& control,
                            int dpi = 96);

}  // namespace kodelcalc

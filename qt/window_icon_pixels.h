#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kodelcalc {

// One size of the window icon: size x size pixels, row by row from the top,
// each a word 0xAARRGGBB, not premultiplied (QImage::Format_ARGB32): the
// pixels of packaging/icons/window/<size>.rgba, which the package's PNG of
// that size holds too.
struct WindowIconImage {
  int size;
  std::span<const std::uint32_t> pixels;
};

// The sizes desktops draw a window's own icon at (title bars, task bars,
// window switchers, at single and double scale), smallest first: 16, 24,
// 32, 48 and 64 pixels. Larger views show the desktop entry's icon from the
// icon theme.
inline constexpr std::size_t kWindowIconImageCount = 5;
extern const WindowIconImage kWindowIconImages[kWindowIconImageCount];

}  // namespace kodelcalc

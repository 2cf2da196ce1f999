#pragma once

#include <optional>

#include "ui/form.h"

namespace kodelcalc {

// A rectangle on the desktop, in pixels; screens other than the first may
// lie at negative or offset origins.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Where a window's frame (title bar and borders included) goes so that all
// of it lies inside `available`, the screen's area without task bars and
// docks. A frame that lies inside comes back unchanged; otherwise it is
// moved, never resized, just enough to lie inside; where it is wider or
// taller than the area, its left or top edge goes to the area's, so the
// title bar stays reachable.
//   {100, 100, 400, 300} in {0, 0, 1280, 1024} -> {100, 100, 400, 300}
//   {292, 404, 470, 300} in {0, 0, 640, 480}   -> {170, 180, 470, 300}
//   {0, 0, 800, 600}     in {0, 0, 640, 480}   -> {0, 0, 800, 600}
ScreenRect FitOnScreen(const ScreenRect& frame, const ScreenRect& available);

// A point on the desktop, in pixels.
struct ScreenPoint {
  int left = 0;
  int top = 0;
};

// A window's frame before it is placed: its size, title bar and borders
// included, and how far in from its top-left corner the client area starts.
struct FrameSize {
  int width = 0;
  int height = 0;
  int clientLeft = 0;
  int clientTop = 0;
};

// Where the frame of a window just opened goes, by its description's
// placement, with the fixed place at `dpi` dots per inch:
//  - Fixed: the client area's top-left corner at FormDescription::fixedAt;
//  - CentredOnScreen: the frame in the middle of `available`, the screen's
//    area without task bars and docks (half a pixel left over goes to the
//    right and below);
//  - SystemDefault: at `systemDefault`, where the window system puts new
//    windows; nothing where the system places them itself, and the toolkit
//    leaves the window where the system puts it.
// A place that is partly off the screen is FitOnScreen's to correct.
//   Kocalc (fixed at 4380, 6060 twips), a frame of 464 x 286 whose client
//     area starts 3, 26 in, at 96 dpi -> {289, 378, 464, 286}; at 192 dpi
//     with the client area 6, 52 in -> {578, 756, 464, 286}
//   kora, a frame of 320 x 241 in {0, 0, 1280, 984} -> {480, 371, 320, 241}
//   kocl, the system's place {24, 24} -> {24, 24, 320, 241}; none -> none
std::optional<ScreenRect> PlacedFrame(const FormDescription& description,
                                      const FrameSize& frame, const ScreenRect& available,
                                      std::optional<ScreenPoint> systemDefault, int dpi = 96);

// Where a window whose place is fixed goes in `available`: at its place
// `frame`, where the area leaves at least as much room right of it as left
// of it, as the desktop screens it was placed for do; in a narrower area
// (a tablet's page, where it would stand by the right edge) centred in it.
//   {291, 379, 460, 283} in {0, 0, 1280, 800} -> {291, 379, 460, 283}
//   {291, 379, 460, 283} in {0, 0, 768, 1024} -> {154, 370, 460, 283}
ScreenRect PlaceFixed(const ScreenRect& frame, const ScreenRect& available);

}  // namespace kodelcalc

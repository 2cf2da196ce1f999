#pragma once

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

// Where a window whose place is fixed goes in `available`: at its place
// `frame`, where the area leaves at least as much room right of it as left
// of it, as the desktop screens it was placed for do; in a narrower area
// (a tablet's page, where it would stand by the right edge) centred in it.
//   {291, 379, 460, 283} in {0, 0, 1280, 800} -> {291, 379, 460, 283}
//   {291, 379, 460, 283} in {0, 0, 768, 1024} -> {154, 370, 460, 283}
ScreenRect PlaceFixed(const ScreenRect& frame, const ScreenRect& available);

}  // namespace kodelcalc

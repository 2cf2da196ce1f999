#pragma once

// The layout step that keeps every text of a window whole, whatever the
// font and the scale: the toolkit measures each control's text in the
// control's font and FitTexts says where each control goes. A control keeps
// the place and size of its table wherever its text fits.

#include <span>
#include <vector>

#include "ui/twips.h"

namespace kodelcalc {

// Where a control draws its text in its text area (its box less its insets).
enum class TextAlignment {
  TopLeft,     // lines from the top left corner: labels, text boxes
  MiddleLeft,  // from the left, centred from top to bottom: option buttons
  Centre,      // lines centred both ways: push buttons
};

// Room between a box's edges and its text area: borders, a bevel, the
// circle of an option button.
struct Insets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// One control as the toolkit measured it, in pixels of the window's client
// area at the window's scale.
struct MeasuredControl {
  PixelRect box;  // at its table's place and size
  Insets insets;
  int textWidth = 0;   // of its widest line
  int textHeight = 0;  // of all its lines; 0 for a control with no text to fit
  int lines = 1;
  TextAlignment alignment = TextAlignment::TopLeft;
};

struct FittedControl {
  PixelRect box;   // where the control is shown
  PixelRect text;  // where its text lies in that box; empty without text
};

struct FittedLayout {
  std::vector<FittedControl> controls;  // in the order they were measured
  int clientHeight = 0;
};

// Where each control of a window goes so that no text is cut and no text
// overlaps another, given the window's client height of its table.
//  - A box whose text area is lower than its text grows by the difference:
//    about its centre, or downward for text of several lines from the top
//    (a wrapped label, which reads from its top line). Where the part added
//    above would cover the text of a control higher up, it grows downward
//    from there instead.
//  - Then, from the top of the window down: a control whose text would
//    overlap the text of a control higher up, or the part that one grew by,
//    moves down just enough, and with it the rest of its row (the controls
//    whose boxes start as high) and everything below; the client area grows
//    by as much.
//  - A box that lies over a text at its table's place already (the table
//    has kosg's Text3 one pixel into the label beside it) may grow over it
//    further: it covers no more of it than the table means it to.
// Nothing moves or grows where every text fits.
//   Label2 at {216, 40, 337, 41} with three lines of 17 pixels grows
//   downward to 51 pixels, to 91; Label5 at {216, 88, 305, 25}, with two,
//   moves down 3 pixels to 91 and grows to 34; every control from 88 down
//   moves 3 pixels and the client area is 3 pixels taller.
FittedLayout FitTexts(std::span<const MeasuredControl> controls, int clientHeight);

}  // namespace kodelcalc

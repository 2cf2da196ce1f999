#pragma once

// How a window is shown on a phone: as a sheet as wide as the page, its
// controls one row below the other in the order a reader takes them from
// the window's table, each row as wide as the sheet. Derived from the
// description alone, the same way for every window, so that no window is
// described twice; the desktop layout of the table is left as it is.

#include <vector>

#include "ui/form.h"

namespace kodelcalc {

// What the page knows of the screen it is shown on, in CSS pixels.
struct PageTraits {
  int width = 0;   // of the page's viewport
  int height = 0;
  bool coarsePointer = false;  // a finger rather than a mouse
  int screenShortSide = 0;     // the screen's shorter side, however it is held
};

// Whether the page shows its windows as sheets laid out by PhoneRows: on a
// page narrower than 600 CSS pixels, or on a touch screen whose shorter
// side is below 500 (a phone held sideways). The screen's side, not the
// page's height, so that an on-screen keyboard, which makes the page lower,
// changes nothing. Tablets and desktop pages keep the windows.
//   {360, 640, touch, 360}   -> true     {844, 390, touch, 390} -> true
//   {599, 900, mouse, 1080}  -> true     {768, 1024, touch, 768} -> false
//   {1280, 800, mouse, 800}  -> false    {1024, 400, mouse, 1080} -> false
bool ShowsSheets(const PageTraits& page);

enum class PhoneRowKind {
  Field,    // the label that names a box (if any), the box, and the label
            // right after the box that gives its unit (if any)
  Buttons,  // one to three push buttons side by side, sharing the width
  Texts,    // labels and link labels of one line of the window, in turn
  Frame,    // a frame's title, then each of its option buttons as a row
  List,     // a result list
  Picture,  // a picture, scaled to the width
};

struct PhoneRow {
  PhoneRowKind kind;
  std::vector<const Control*> controls;  // in the order they are read
};

// The rows of `description`'s window on a phone, top to bottom. Its
// controls are first put together where they belong together: a box with
// the label that names it and a unit label that starts where the box ends
// (within 120 twips) on the same line, a frame with its option buttons.
// Those are read as a page is: cut at the widest gap between them, across
// (into an upper and a lower part) or down (into a left and a right part),
// upper or left part first, and each part again in the same way; at gaps of
// the same width a cut across first, at the topmost or leftmost gap. Parts
// that no gap divides are read in lines, by their tops, each line left to
// right. Parts of one line each that a cut down divided stay on one line.
// Each line then gives its rows: one for each box or frame, list or
// picture; one for the texts that follow each other; and rows of at most
// three buttons for the buttons that follow each other, as even as they
// can be (four are two and two).
//   koac: Field Label1 Text1 | Field Label2 Text2 | List List1 |
//         Buttons Command1 Command2
//   kora: Field Label1 Combo1 | Field Label2 Combo2 | Field Label3 Combo3 |
//         Buttons Command1 | Buttons Command2 | List List1
//         (the buttons stand in a column of their own right of the boxes)
//   kosg: Field Label1 Text1 | Field Label2 Text2 |
//         Field Label3 Text3 Label5 | Field Label4 Text4 Label6 | ...
std::vector<PhoneRow> PhoneRows(const FormDescription& description);

// The on-screen keyboard a control brings up when it takes the focus.
enum class Keypad {
  None,     // takes no typing
  Text,     // the full keyboard
  Decimal,  // digits and the decimal separator
  Picker,   // none: a tap opens its list (a drop-down list's text part,
            // where typed text never counts)
};

// The keyboard for `control` when numbers are written with `separators`: a
// text box takes numbers, from the keypad of digits and decimal separator,
// which offers "." or "," (the one of the phone's region). A box whose
// default text is negative, or a locale whose separator is neither, needs
// the full keyboard: decimal keypads have no minus sign on some phones, and
// no other separator.
//   Text1 "1000000", {".", ","} -> Decimal;  Text3 "2.5", {",", "."} -> Decimal
//   koac's Text1 "-95" -> Text;  {"٫", "٬"} -> Text;  Combo1 -> Picker
Keypad KeypadOf(const Control& control, const NumberSeparators& separators);

}  // namespace kodelcalc

#pragma once

#include <windows.h>

#include "ui/form.h"
#include "ui/text_fit.h"

namespace kodelcalc {

// What the text of a control of `kind` needs, for FitTexts: its window
// `control`, given its font and placed at `box` (pixels of the form's
// client area), measured as it lays its text out. Labels, link labels and
// push buttons measure their lines (LabelLines, CaptionLines); text boxes,
// drop-down lists, option buttons and frames their one line; lists and the
// picture have no text to fit.
MeasuredControl MeasureText(HWND control, ControlKind kind, const PixelRect& box, UINT dpi);

// Narrows the margins inside `box` (a text box, with its font) as far as
// its text needs to fit in its width, if it does not with the font's own:
// "2.5" in a box 25 pixels wide.
void FitTextBoxMargins(HWND box);

}  // namespace kodelcalc

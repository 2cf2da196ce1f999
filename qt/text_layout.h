#pragma once

#include "ui/form.h"
#include "ui/text_fit.h"

class QWidget;

namespace kodelcalc {

// What the text of a control of `kind` needs, for FitTexts: its widget
// `control`, placed at its table's place, whose box in the window's client
// area is `box`, measured in its font as it lays its text out. Labels, link
// labels and push buttons measure their painted lines; text boxes,
// drop-down lists, option buttons and frames their one line; lists and the
// picture have no text to fit.
MeasuredControl MeasureText(const QWidget& control, ControlKind kind, const PixelRect& box);

}  // namespace kodelcalc

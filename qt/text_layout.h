#pragma once

#include "ui/form.h"
#include "ui/text_fit.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QRect;
class QWidget;

namespace kodelcalc {

// Where these controls show their text, as their style lays them out, in
// their own coordinates: a line edit inside its frame and text margins, an
// option button beside its circle, a frame's title on its top edge.
QRect TextArea(const QLineEdit& edit);
QRect TextArea(const QRadioButton& button);
QRect TitleArea(const QGroupBox& frame);

// What the text of a control of `kind` needs, for FitTexts: its widget
// `control`, placed at its table's place, whose box in the window's client
// area is `box`, measured in its font as it lays its text out. Labels, link
// labels and push buttons measure their painted lines; text boxes,
// drop-down lists, option buttons and frames their one line; lists and the
// picture have no text to fit.
MeasuredControl MeasureText(const QWidget& control, ControlKind kind, const PixelRect& box);

}  // namespace kodelcalc

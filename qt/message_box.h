#pragma once

#include <QString>

#include "numeric/calc_outcome.h"
#include "ui/form_view.h"

class QWidget;

namespace kodelcalc {

// The caption of the message box's one button, as on Korean systems.
inline const QString kOkCaption = QStringLiteral("확인");

// Shows `message` in a modal box titled kProgramTitle, with the icon of its
// kind and one OK button; returns when the user presses OK, Enter or Esc or closes the box.
void ShowMessage(QWidget* parent, const Message& message);

}  // namespace kodelcalc

#pragma once

#include <QString>

#include "numeric/calc_outcome.h"

class QWidget;

namespace kodelcalc {

// The program's title, shown in the title bar of every message box.
inline const QString kProgramTitle = QStringLiteral("코델 종합 계산기");

// The caption of the message box's one button, as on Korean systems.
inline const QString kOkCaption = QStringLiteral("확인");

// Shows `message` in a modal box with the icon of its kind and one OK
// button; returns when the user presses OK, Enter or Esc or closes the box.
void ShowMessage(QWidget* parent, const Message& message);

}  // namespace kodelcalc

#pragma once

#include "app/window_lifecycle.h"
#include "ui/calculator_window.h"

class QLineEdit;

namespace kodelcalc {

// "방어력 계산": damage reduction of a defense value against a hit.
class koac : public CalculatorWindow {
  Q_OBJECT

 public:
  static constexpr Placement kPlacement = Placement::CentredOnScreen;

  explicit koac(QWidget* parent = nullptr);

 private:
  void Command1_Click();

  QLineEdit* Text1;
  QLineEdit* Text2;
};

}  // namespace kodelcalc

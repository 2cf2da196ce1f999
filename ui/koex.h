#pragma once

#include <array>

#include "app/window_lifecycle.h"
#include "ui/calculator_window.h"

class QLineEdit;
class QRadioButton;

namespace kodelcalc {

// "캐시↔코돈 환산": an amount converted between cash and game money, in the
// direction of the selected option button, by two typed factors.
class koex : public CalculatorWindow {
  Q_OBJECT

 public:
  static constexpr Placement kPlacement = Placement::CentredOnScreen;

  explicit koex(QWidget* parent = nullptr);

 private:
  void Command1_Click();

  QLineEdit* Text1;
  QLineEdit* Text2;
  QLineEdit* Text3;
  // The option buttons op(0) "캐시→코돈" and op(1) "코돈→캐시".
  std::array<QRadioButton*, 2> op;
};

}  // namespace kodelcalc

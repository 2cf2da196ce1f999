#pragma once

#include "ui/calculator_form.h"

namespace kodelcalc {

// "캐시↔코돈 환산": an amount converted between cash and game money, in the
// direction of the selected option button, by two typed factors.
class koex : public CalculatorForm {
 public:
  static const FormDescription kForm;

  explicit koex(const SystemServices& services) : CalculatorForm(kForm, services) {}

  void Command1_Click();
};

}  // namespace kodelcalc

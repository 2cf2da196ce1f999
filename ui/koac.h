#pragma once

#include "ui/calculator_form.h"

namespace kodelcalc {

// "방어력 계산": damage reduction of a defense value against a hit.
class koac : public CalculatorForm {
 public:
  static const FormDescription kForm;

  explicit koac(const SystemServices& services) : CalculatorForm(kForm, services) {}

  void Command1_Click();
};

}  // namespace kodelcalc

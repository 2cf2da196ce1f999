#pragma once

#include "ui/calculator_form.h"

namespace kodelcalc {

// "재생력 계산": HP regained per regeneration tick and the time to full HP.
class koti : public CalculatorForm {
 public:
  static const FormDescription kForm;

  explicit koti(const SystemServices& services) : CalculatorForm(kForm, services) {}

  void Command1_Click();
};

}  // namespace kodelcalc

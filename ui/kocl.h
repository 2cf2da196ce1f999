#pragma once

#include "ui/calculator_form.h"

namespace kodelcalc {

// "연대기 경험치 계산": chronicle experience converted into experience and
// split into full amounts, from pure HP and MP; its results can be saved to
// the result file.
class kocl : public CalculatorForm {
 public:
  static const FormDescription kForm;

  explicit kocl(const SystemServices& services) : CalculatorForm(kForm, services) {}

  void Command1_Click();
  void Command2_Click();
};

}  // namespace kodelcalc

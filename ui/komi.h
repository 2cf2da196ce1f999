#pragma once

#include "ui/calculator_form.h"

namespace kodelcalc {

// "천명 경험치 계산": the experience of the 천명 quest's caves and clear from
// pure HP and MP; its results can be saved to the result file.
class komi : public CalculatorForm {
 public:
  static const FormDescription kForm;

  explicit komi(const SystemServices& services) : CalculatorForm(kForm, services) {}

  void Command1_Click();
  void Command2_Click();
};

}  // namespace kodelcalc

#pragma once

#include "ui/calculator_form.h"

namespace kodelcalc {

// "공성 경험치 계산": the experience of the two siege engines, per shot and
// over a time span, from pure HP and MP and the firing interval; its
// results can be saved to the result file.
class kosg : public CalculatorForm {
 public:
  static const FormDescription kForm;

  explicit kosg(const SystemServices& services) : CalculatorForm(kForm, services) {}

  void Command1_Click();
  void Command2_Click();
};

}  // namespace kodelcalc

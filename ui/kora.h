#pragma once

#include "ui/calculator_form.h"

namespace kodelcalc {

// "내구 보호율 계산": the combined durability protection of the items picked
// for the helmet, right-hand and left-hand slots.
class kora : public CalculatorForm {
 public:
  static const FormDescription kForm;

  explicit kora(const SystemServices& services) : CalculatorForm(kForm, services) {}

  void Form_Load() override;
  void Combo1_Click();
  void Combo2_Click();
  void Combo3_Click();
  void Command1_Click();

 private:
  // Each slot: 0 until an entry is picked from its list, then the entry's
  // protection or NoItemMarker. Kept until another pick or the window closes.
  double HelmetRate = 0;
  double RightHandRate = 0;
  double LeftHandRate = 0;
};

}  // namespace kodelcalc

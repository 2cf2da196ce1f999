#pragma once

#include <cstdint>

#include "ui/calculator_form.h"

namespace kodelcalc {

// "강화 성공율 계산": the base enhancement success rate of the picked
// production level and the durability lost on failure for a typed talent.
class kosu : public CalculatorForm {
 public:
  static const FormDescription kForm;

  explicit kosu(const SystemServices& services) : CalculatorForm(kForm, services) {}

  void Form_Load() override;
  void Combo1_Click();
  void Command1_Click();

 private:
  // The success rate of the level last picked from Combo1's list; 0 until
  // one is picked. Kept until another pick or the window closes.
  std::int16_t LevelSuccessRate = 0;
};

}  // namespace kodelcalc

#pragma once

#include <cstdint>

#include "app/window_lifecycle.h"
#include "ui/calculator_window.h"

class QLineEdit;

namespace kodelcalc {

class ChoiceComboBox;

// "강화 성공율 계산": the base enhancement success rate of the picked
// production level and the durability lost on failure for a typed talent.
class kosu : public CalculatorWindow {
  Q_OBJECT

 public:
  static constexpr Placement kPlacement = Placement::CentredOnScreen;

  explicit kosu(QWidget* parent = nullptr);

 private:
  void Form_Load();
  void Combo1_Click();
  void Command1_Click();

  QLineEdit* Text1;
  ChoiceComboBox* Combo1;

  // The success rate of the level last picked from Combo1's list; 0 until
  // one is picked. Kept until another pick or the window closes.
  std::int16_t LevelSuccessRate = 0;
};

}  // namespace kodelcalc

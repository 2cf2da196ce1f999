#pragma once

#include "app/window_lifecycle.h"
#include "ui/calculator_window.h"

namespace kodelcalc {

class ChoiceComboBox;

// "내구 보호율 계산": the combined durability protection of the items picked
// for the helmet, right-hand and left-hand slots.
class kora : public CalculatorWindow {
  Q_OBJECT

 public:
  static constexpr Placement kPlacement = Placement::CentredOnScreen;

  explicit kora(QWidget* parent = nullptr);

 private:
  void Form_Load();
  void Combo1_Click();
  void Combo2_Click();
  void Combo3_Click();
  void Command1_Click();

  ChoiceComboBox* Combo1;
  ChoiceComboBox* Combo2;
  ChoiceComboBox* Combo3;

  // Each slot: 0 until an entry is picked from its list, then the entry's
  // protection or NoItemMarker. Kept until another pick or the window closes.
  double HelmetRate = 0;
  double RightHandRate = 0;
  double LeftHandRate = 0;
};

}  // namespace kodelcalc

#pragma once

#include "app/window_lifecycle.h"
#include "ui/calculator_window.h"

class QLineEdit;

namespace kodelcalc {

// "재생력 계산": HP regained per regeneration tick and the time to full HP.
class koti : public CalculatorWindow {
  Q_OBJECT

 public:
  static constexpr Placement kPlacement = Placement::CentredOnScreen;

  explicit koti(QWidget* parent = nullptr);

 private:
  void Command1_Click();

  QLineEdit* Text1;
  QLineEdit* Text2;
};

}  // namespace kodelcalc

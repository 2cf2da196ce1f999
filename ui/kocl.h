#pragma once

#include "app/window_lifecycle.h"
#include "ui/calculator_window.h"

class QLineEdit;

namespace kodelcalc {

// "연대기 경험치 계산": chronicle experience converted into experience and
// split into full amounts, from pure HP and MP; its results can be saved to
// the result file.
class kocl : public CalculatorWindow {
  Q_OBJECT

 public:
  static constexpr Placement kPlacement = Placement::SystemDefault;

  explicit kocl(QWidget* parent = nullptr);

 private:
  void Command1_Click();
  void Command2_Click();

  QLineEdit* Text1;
  QLineEdit* Text2;
  QLineEdit* Text3;
};

}  // namespace kodelcalc

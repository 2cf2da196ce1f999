#pragma once

#include "app/window_lifecycle.h"
#include "ui/calculator_window.h"

class QLineEdit;

namespace kodelcalc {

// "천명 경험치 계산": the experience of the 천명 quest's caves and clear from
// pure HP and MP; its results can be saved to the result file.
class komi : public CalculatorWindow {
  Q_OBJECT

 public:
  static constexpr Placement kPlacement = Placement::CentredOnScreen;

  explicit komi(QWidget* parent = nullptr);

 private:
  void Command1_Click();
  void Command2_Click();

  QLineEdit* Text1;
  QLineEdit* Text2;
};

}  // namespace kodelcalc

#pragma once

#include "app/window_lifecycle.h"
#include "ui/calculator_window.h"

class QLineEdit;

namespace kodelcalc {

// "공성 경험치 계산": the experience of the two siege engines, per shot and
// over a time span, from pure HP and MP and the firing interval; its
// results can be saved to the result file.
class kosg : public CalculatorWindow {
  Q_OBJECT

 public:
  static constexpr Placement kPlacement = Placement::CentredOnScreen;

  explicit kosg(QWidget* parent = nullptr);

 private:
  void Command1_Click();
  void Command2_Click();

  QLineEdit* Text1;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QLineEdit* Text4;
};

}  // namespace kodelcalc

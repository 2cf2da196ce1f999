#pragma once

#include <initializer_list>
#include <string_view>

#include "numeric/calc_outcome.h"
#include "ui/form.h"

namespace kodelcalc {

// The frame shared by every calculator window: the compute button
// "계산하기" (Command1) whose handler hands its outcome to Present, the close
// button "닫기", and the result list List1, which only grows. The experience
// calculators add the save button "결과저장" (Command2), whose handler calls
// SaveResultList.
class CalculatorForm : public Form {
 public:
  using Form::Form;

  // The close button's click: closes the window, as its close box does.
  void Close() { View().Close(); }

  // Enter in a text box or a closed drop-down list does what a click on
  // "계산하기" does, once; anywhere else it does nothing here.
  void EnterPressed(const Control& control) override;

 protected:
  // Shows a message outcome in a modal box and changes nothing else, or
  // appends the outcome's lines to List1 and shows nothing.
  void Present(const CalcOutcome& outcome);

  // A text box that the result file shows above the results, after its
  // label: {"입력된 체력 :", "Text1"}.
  struct SavedInput {
    std::string_view label;
    std::string_view control;
  };

  // Saves `titlePrefix` ("천명 경험치 계산 결과 ("), the current texts of
  // `inputs` and every line of List1 to the result file, dated by the
  // system's clock, and shows the message of that save.
  void SaveResultList(std::string_view titlePrefix,
                      std::initializer_list<SavedInput> inputs);
};

}  // namespace kodelcalc

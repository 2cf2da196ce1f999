/*
 * Turns Enter into a press of the compute button, shows what a calculation returned, and passes
 * inputs and result lines to a ResultFileWriter. Controls are reached through View() by their form
 * names, so a window's table must use Command1 and List1 for these roles.
 */
#include "ui/calculator_form.h"

#include <string>
#include <vector>

#include "report/result_file_writer.h"

namespace kodelcalc {

void CalculatorForm::EnterPressed(const Control& control) {
  if (control.kind != ControlKind::TextBox && control.kind != ControlKind::ComboBox) return;
  // The button is looked up in the form's own table, so a window without a Command1 ignores Enter.
  if (const Control* compute = FindControl(Description(), "Command1")) Click(*compute);
}

void CalculatorForm::Present(const CalcOutcome& outcome) {
  if (outcome.IsMessage()) {
    View().ShowMessage(outcome.message());
    return;
  }
  View().AppendLines("List1", outcome.lines());
}

void CalculatorForm::SaveResultList(std::string_view titlePrefix,
                                    std::initializer_list<SavedInput> inputs) {
  std::vector<InputEntry> entries;
  for (const SavedInput& input : inputs) {
    entries.push_back(InputEntry{std::string(input.label), View().Text(input.control)});
  }
  const ResultFileWriter writer(Services().resultFolder, Services().now, Separators());
  View().ShowMessage(writer.SaveResults(titlePrefix, entries, View().Lines("List1")));
}

}  // namespace kodelcalc

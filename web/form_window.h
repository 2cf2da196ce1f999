#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/result_copy.h"

namespace kodelcalc {

// The page's window of one form, built from its description: an element of
// role dialog named by its title, whose controls carry their form names,
// sit at their twips places in CSS pixels (15 twips to a pixel), unless
// their text needs more room there in the page's font (FitTexts), follow
// each other in the tab order, and pass clicks, picks and Enter to the
// form. It is the form's view; the page's script makes the elements.
class WebFormWindow : public FormView {
 public:
  // `closed` runs when the window is closed by its close box or by the
  // form; `message` shows a message box over it.
  WebFormWindow(int number, Form& form, std::function<void(Form&)> closed,
                std::function<void(const Message&)> message);

  int Number() const { return number_; }
  Form& form() const { return form_; }

  // The control that takes the focus when the window opens.
  int FirstFocus() const { return firstFocus_; }
  // The client area's height in CSS pixels: its table's, or more where
  // texts needed more room.
  int ClientHeight() const { return clientHeight_; }

  // The page's events on this window's controls, by their row in the table.
  void Clicked(int control);
  void EnterPressed(int control);
  // The close box of the title bar.
  void CloseBoxClicked() { Close(); }
  // The entry that the drop-down list `control` highlights as its list
  // opens (HighlightOnOpen, from what its field shows now), or none.
  std::optional<std::size_t> HighlightOnOpen(int control) const;
  // The lines that a command of a result list's context menu (or Ctrl+C)
  // copies, of the selected rows `rows`, joined by `lineEnd`.
  std::string Copied(int control, ListCommand command, std::span<const int> rows,
                     std::string_view lineEnd) const;

  std::string Text(std::string_view control) const override;
  bool IsSelected(std::string_view control) const override;
  void AddEntries(std::string_view control,
                  std::span<const std::string_view> entries) override;
  void AppendLines(std::string_view control,
                   std::span<const std::string> lines) override;
  std::vector<std::string> Lines(std::string_view control) const override;
  // The box is shown, modal over the whole page, and the call returns at
  // once (FormView::ShowMessage: every handler shows its message last).
  // Nothing else on the page takes input until the box is dismissed, and a
  // message of another window waits for the one shown.
  void ShowMessage(const Message& message) override;
  void Close() override;

 private:
  // Labels broken at blanks as wide as the browser draws them, every text
  // measured, and the controls moved and sized as kodelcalc::FitTexts says.
  void FitTexts();
  int IndexOf(std::string_view control) const;
  const Control* ControlAt(int index) const;

  int number_;
  Form& form_;
  std::function<void(Form&)> closed_;
  std::function<void(const Message&)> message_;
  int firstFocus_ = -1;
  int clientHeight_ = 0;
  bool closedOnce_ = false;
  // The lines of each result list, as the page shows them.
  std::map<int, std::vector<std::string>> lines_;
  // The entries of each drop-down list, in order.
  std::map<int, std::vector<std::string>> entries_;
};

}  // namespace kodelcalc

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/calc_outcome.h"

namespace kodelcalc {

// The program's title, shown in the title bar of every message box.
inline constexpr std::string_view kProgramTitle = "코델 종합 계산기";

// The window that shows a form, as the form's handlers see it. Each toolkit
// implements it over its real controls, found by their form names; tests
// implement it over plain values. Texts are UTF-8.
class FormView {
 public:
  virtual ~FormView() = default;

  // The text of a text box, or what the text field of a drop-down list
  // shows (its prompt, a picked entry, or whatever was typed over it).
  virtual std::string Text(std::string_view control) const = 0;

  // Whether the option button `control` is the selected one of its frame.
  virtual bool IsSelected(std::string_view control) const = 0;

  // Appends `entries` to the list of the drop-down list `control`, in
  // order; what its text field shows stays as it is.
  virtual void AddEntries(std::string_view control,
                          std::span<const std::string_view> entries) = 0;

  // Appends `lines` at the end of the list box `control`, in order,
  // without scrolling it.
  virtual void AppendLines(std::string_view control,
                           std::span<const std::string> lines) = 0;

  // Every line of the list box `control`, first to last.
  virtual std::vector<std::string> Lines(std::string_view control) const = 0;

  // Shows `message` in a modal box owned by this window, with the icon of
  // its kind and one OK button. On the desktop the call returns once the
  // user has dismissed the box; in a page, which cannot wait inside a
  // handler, it returns at once, with the box modal over the whole page
  // until it is dismissed. So every handler shows its message last: after
  // ShowMessage it calls nothing more of the view, another message
  // included, and then the user sees the same in every toolkit.
  virtual void ShowMessage(const Message& message) = 0;

  // Closes the window as its title bar's close box does. The form is
  // destroyed with it, but only after the handler that asked has returned.
  virtual void Close() = 0;
};

}  // namespace kodelcalc

#include "ui/form.h"

#include <algorithm>

namespace kodelcalc {

const Control* FindControl(const FormDescription& description,
                           std::string_view name) {
  for (const Control& control : description.controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

bool TakesFocus(const Control& control) {
  switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::Frame:
    case ControlKind::Picture:
      return false;
    default:
      return control.tab != kNoTab;
  }
}

std::vector<const Control*> TabOrder(const FormDescription& description) {
  std::vector<const Control*> order;
  for (const Control& control : description.controls) {
    if (TakesFocus(control)) order.push_back(&control);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->tab < b->tab; });
  return order;
}

std::vector<const Control*> CreationOrder(const FormDescription& description) {
  std::vector<const Control*> order;
  auto place = [&order](const Control* control) {
    // Ignores a failed lookup and a control already placed, so the loops below may offer the same
    // control repeatedly and its first place stands.
    if (control != nullptr &&
        std::find(order.begin(), order.end(), control) == order.end()) {
      order.push_back(control);
    }
  };
  for (const Control* control : TabOrder(description)) {
    if (!control->frame.empty()) {
      // A frame and all its option buttons together: one group, which the
      // keyboard enters at the selected button.
      place(FindControl(description, control->frame));
      for (const Control& member : description.controls) {
        if (member.frame == control->frame) place(&member);
      }
    }
    // The label must go in before its input; one that was already placed stays where it is.
    if (!control->namedBy.empty()) place(FindControl(description, control->namedBy));
    place(control);
  }
  // Adds what is left, in the table's order: the controls that take no focus and were not pulled
  // in above.
  for (const Control& control : description.controls) place(&control);
  return order;
}

bool StartsSelected(const FormDescription& description, const Control& control) {
  if (control.kind != ControlKind::OptionButton) return false;
  for (const Control& other : description.controls) {
    if (other.kind == ControlKind::OptionButton && other.frame == control.frame) {
      return &other == &control;
    }
  }
  return false;
}

std::string LinkDescription(const Control& link) {
  return "웹 페이지 열기: " + std::string(link.address);
}

std::string InitialText(const Control& control,
                        const NumberSeparators& separators) {
  std::string text(control.text);
  // Default texts are written with "." as the decimal separator.
  if (control.kind == ControlKind::TextBox &&
      IsNumericText(text, NumberSeparators{".", ","})) {
    // A whole number such as "10000" has no point and stays as written; "1.1" becomes "1,1" where
    // the decimal separator is ",".
    if (const auto point = text.find('.'); point != std::string::npos) {
      text.replace(point, 1, separators.decimal);
    }
  }
  return text;
}

}  // namespace kodelcalc

/*
 * Keeps the open forms in open_, which owns them from Open until CloseWindow hands them to the
 * toolkit.
 */
#include "app/window_lifecycle.h"

#include <algorithm>
#include <utility>

namespace kodelcalc {

Form& WindowLifecycle::Open(std::unique_ptr<Form> form) {
  Form& opened = *form;
  open_.push_back(std::move(form));
  // Create attaches the controls, so it must precede Form_Load, which runs while the window is
  // still hidden.
  system_.Create(opened);
  opened.Form_Load();
  system_.ShowNew(opened);
  return opened;
}

void WindowLifecycle::CloseWindow(Form& form) {
  const auto found = std::find_if(open_.begin(), open_.end(),
                                  [&form](const auto& open) { return open.get() == &form; });
  // A form that is not in the list, such as one already closed, is ignored.
  if (found == open_.end()) return;
  // Ownership leaves the slot before erase, which would otherwise delete a form whose handler may
  // still be running.
  std::unique_ptr<Form> closing = std::move(*found);
  open_.erase(found);
  system_.Destroy(std::move(closing));
  if (open_.empty()) system_.Quit();
}

Form* WindowLifecycle::FindOpen(std::string_view name) const {
  for (const auto& open : open_) {
    if (open->Description().name == name) return open.get();
  }
  return nullptr;
}

}  // namespace kodelcalc

#include "qt/window_system.h"

#include <utility>

namespace kodelcalc {

QtWindowSystem::QtWindowSystem(std::function<void()> quit) : quit_(std::move(quit)) {}

void QtWindowSystem::Create(Form& form) {
  windows_[&form] = new QtFormWindow(form, [this](Form& closing) { Closed(closing); });
}

void QtWindowSystem::ShowNew(Form& form) {
  QtFormWindow* window = WindowOf(form);
  if (window == nullptr) return;
  window->Place();
  Activate(form);
}

void QtWindowSystem::Activate(Form& form) {
  QtFormWindow* window = WindowOf(form);
  if (window == nullptr) return;
  window->show();
  window->raise();
  window->activateWindow();
}

void QtWindowSystem::Destroy(std::unique_ptr<Form> form) {
  const auto found = windows_.find(form.get());
  if (found == windows_.end()) return;
  QtFormWindow* window = found->second;
  windows_.erase(found);
  if (window == nullptr) return;
  window->Adopt(std::move(form));
  window->hide();
  window->deleteLater();
}

QtFormWindow* QtWindowSystem::WindowOf(const Form& form) const {
  const auto found = windows_.find(&form);
  return found == windows_.end() ? nullptr : found->second.data();
}

}  // namespace kodelcalc

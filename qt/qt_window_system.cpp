/*
 * Maps each form to its window and carries out what the lifecycle asks: create, show, raise,
 * destroy. Create() must come before ShowNew(), since calls for a form with no window do nothing.
 * It also supplies locale, clock and browser access as callbacks that ask the system anew at each
 * call.
 */
#include "qt/qt_window_system.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QLocale>
#include <QUrl>
#include <utility>

#include "qt/qt_text.h"

namespace kodelcalc {

QtWindowSystem::QtWindowSystem(std::function<void()> quit) : quit_(std::move(quit)) {}

void QtWindowSystem::Create(Form& form) {
  // closed_ is read when the window closes, not here; while it is unset, the closing goes nowhere.
  windows_[&form] = new FormWindow(form, [this](Form& closing) {
    if (closed_) closed_(closing);
  });
}

void QtWindowSystem::ShowNew(Form& form) {
  FormWindow* window = WindowOf(form);
  if (window == nullptr) return;
  window->Place();
  Activate(form);
}

void QtWindowSystem::Activate(Form& form) {
  FormWindow* window = WindowOf(form);
  if (window == nullptr) return;
  window->show();
  window->raise();
  window->activateWindow();
}

void QtWindowSystem::Destroy(std::unique_ptr<Form> form) {
  const auto found = windows_.find(form.get());
  if (found == windows_.end()) return;
  FormWindow* window = found->second;
  windows_.erase(found);
  if (window == nullptr) return;
  // The window holds a reference to the form until deleteLater() deletes it from the event loop,
  // so it takes the form over. Deleting later also lets a window be destroyed from within its own
  // event handlers.
  window->Adopt(std::move(form));
  window->hide();
  window->deleteLater();
}

FormWindow* QtWindowSystem::WindowOf(const Form& form) const {
  const auto found = windows_.find(&form);
  return found == windows_.end() ? nullptr : found->second.data();
}

SystemServices QtSystemServices() {
  SystemServices services;
  services.separators = [] { return SeparatorsOf(QLocale::system()); };
  services.now = [] {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return SaveMoment{ToUtf8(locale.toString(now.date(), QLocale::ShortFormat)),
                      ToUtf8(locale.toString(now.time(), QLocale::LongFormat))};
  };
  services.resultFolder = ".";
  services.openWebAddress = [](std::string_view address) {
    return QDesktopServices::openUrl(QUrl(FromUtf8(address)));
  };
  return services;
}

}  // namespace kodelcalc

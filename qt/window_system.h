#pragma once

#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "app/window_lifecycle.h"
#include "qt/form_window.h"

namespace kodelcalc {

// The windows as Qt shows them: one QtFormWindow per form.
class QtWindowSystem : public WindowSystem {
 public:
  // `quit` ends the program (QCoreApplication::quit; tests count instead).
  explicit QtWindowSystem(std::function<void()> quit);

  void Create(Form& form) override;
  void ShowNew(Form& form) override;
  void Activate(Form& form) override;
  void Destroy(std::unique_ptr<Form> form) override;
  void Quit() override { quit_(); }

  // The window that shows `form`, or null.
  QtFormWindow* WindowOf(const Form& form) const;

 private:
  std::function<void()> quit_;
  std::map<const Form*, QPointer<QtFormWindow>> windows_;
};

}  // namespace kodelcalc

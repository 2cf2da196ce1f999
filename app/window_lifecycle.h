#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/form.h"

namespace kodelcalc {

// The toolkit's part in opening and closing windows.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Builds the window of `form` from its description, with every control
  // at its default, and attaches it to the form; the window stays hidden.
  virtual void Create(Form& form) = 0;

  // Shows a just-created window modeless at its placement and activates it.
  virtual void ShowNew(Form& form) = 0;

  // Brings an open window to the front and activates it.
  virtual void Activate(Form& form) = 0;

  // Hides the window of `form` and destroys it with the form, once the
  // event being handled is done: a handler of the form may have asked.
  virtual void Destroy(std::unique_ptr<Form> form) = 0;

  // Ends the program.
  virtual void Quit() = 0;

  // Where a window's closing goes, by its close box or by its form: the
  // lifecycle's CloseWindow. Set once, before the first window opens.
  void OnClosed(std::function<void(Form&)> closed) { closed_ = std::move(closed); }

 protected:
  // Hands the closing of `form`'s window on to OnClosed's function.
  void Closed(Form& form) const {
    if (closed_) closed_(form);
  }

 private:
  std::function<void(Form&)> closed_;
};

// The lifecycle of the program's windows: each exists at most once, is
// shown modeless, and is only brought forward when it is open already;
// closing destroys it, so the next opening starts from its defaults. The
// program ends when its last open window closes, whichever that is.
class WindowLifecycle {
 public:
  WindowLifecycle(WindowSystem& system, const SystemServices& services)
      : system_(system), services_(services) {}

  // Opens the window of class Window, or brings it forward when it is open:
  // then its texts, choices and list stay as they are and no load step runs.
  template <typename Window>
  Window& OpenWindow() {
    if (Form* open = FindOpen(Window::kForm.name)) {
      system_.Activate(*open);
      return static_cast<Window&>(*open);
    }
    return static_cast<Window&>(Open(std::make_unique<Window>(services_)));
  }

  // Opens a new window for `form`: builds it, runs its load step, shows it.
  Form& Open(std::unique_ptr<Form> form);

  // Closes an open window, by its close button or its close box, and
  // destroys it; ends the program when it was the last one.
  void CloseWindow(Form& form);

  // The open window of the class named `name` ("koac"), or null.
  Form* FindOpen(std::string_view name) const;

  const SystemServices& Services() const { return services_; }

 private:
  WindowSystem& system_;
  const SystemServices& services_;
  std::vector<std::unique_ptr<Form>> open_;
};

}  // namespace kodelcalc

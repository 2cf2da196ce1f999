#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "app/window_lifecycle.h"
#include "win32/form_window.h"

namespace kodelcalc {

// The windows as the Windows API shows them: one Win32FormWindow per form,
// and the message loop that drives them all.
class Win32WindowSystem : public WindowSystem {
 public:
  explicit Win32WindowSystem(HINSTANCE instance) : instance_(instance) {}
  ~Win32WindowSystem() override;

  void Create(Form& form) override;
  void ShowNew(Form& form) override;
  void Activate(Form& form) override;
  void Destroy(std::unique_ptr<Form> form) override;
  void Quit() override;

  // Runs the program's message loop until Quit; gives the exit code.
  int Run();
  // Handles the messages waiting now, as the loop does, and returns.
  void HandleWaitingMessages();
  // Whether Quit has been asked for.
  bool QuitAsked() const { return quitAsked_; }

  // The open window of the form named `name` ("koac"), or null.
  Win32FormWindow* WindowNamed(std::string_view name) const;
  Win32FormWindow* WindowOf(const Form& form) const;

 private:
  // One message, with Tab, the arrow keys and Enter handled for the window
  // it belongs to as dialog boxes handle them.
  void Dispatch(MSG& message);
  // Destroys the windows closed during the message just handled.
  void DestroyClosed();

  HINSTANCE instance_;
  std::map<const Form*, std::unique_ptr<Win32FormWindow>> windows_;
  std::vector<std::pair<std::unique_ptr<Form>, std::unique_ptr<Win32FormWindow>>> closing_;
  bool quitAsked_ = false;
};

}  // namespace kodelcalc

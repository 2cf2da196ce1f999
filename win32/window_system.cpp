#include "win32/window_system.h"

namespace kodelcalc {

Win32WindowSystem::~Win32WindowSystem() {
  closing_.clear();
  windows_.clear();
}

void Win32WindowSystem::Create(Form& form) {
  windows_[&form] = std::make_unique<Win32FormWindow>(
      form, instance_, [this](Form& closing) { Closed(closing); });
}

void Win32WindowSystem::ShowNew(Form& form) {
  Win32FormWindow* window = WindowOf(form);
  if (window == nullptr) return;
  window->Place();
  // Focus frames and access keys show once the keyboard is used, as in
  // dialog boxes.
  SendMessageW(window->Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
  ShowWindow(window->Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(window->Handle());
  window->FocusFirstTabStop();
}

void Win32WindowSystem::Activate(Form& form) {
  Win32FormWindow* window = WindowOf(form);
  if (window == nullptr) return;
  // Only when minimised, since SW_RESTORE would also shrink a maximised window.
  if (IsIconic(window->Handle())) ShowWindow(window->Handle(), SW_RESTORE);
  SetForegroundWindow(window->Handle());
}

void Win32WindowSystem::Destroy(std::unique_ptr<Form> form) {
  const auto found = windows_.find(form.get());
  if (found == windows_.end()) return;
  // Moved out before the erase, which would otherwise delete the window object at once.
  std::unique_ptr<Win32FormWindow> window = std::move(found->second);
  windows_.erase(found);
  // The window goes at once; the objects once the message is handled, since
  // the form's own handler or window procedure may still be running.
  window->DestroyHandle();
  closing_.emplace_back(std::move(form), std::move(window));
}

void Win32WindowSystem::Quit() {
  quitAsked_ = true;
  PostQuitMessage(0);
}

void Win32WindowSystem::Dispatch(MSG& message) {
  HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  bool ours = false;
  for (const auto& [form, window] : windows_) ours = ours || window->Handle() == root;
  // IsDialogMessageW moves the focus with Tab and the arrows; when it returns true the message is
  // already handled and must not be dispatched again.
  if (!ours || !IsDialogMessageW(root, &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DestroyClosed();
}

void Win32WindowSystem::DestroyClosed() { closing_.clear(); }

int Win32WindowSystem::Run() {
  MSG message;
  BOOL got;
  // GetMessageW gives 0 for WM_QUIT, whose wParam (0 from Quit) becomes the exit code, and -1 for
  // a failure.
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got == -1) return 1;
    Dispatch(message);
  }
  return static_cast<int>(message.wParam);
}

void Win32WindowSystem::HandleWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessageW hands WM_QUIT over like other messages and takes it off the queue, so
    // quitAsked_ keeps the request.
    if (message.message == WM_QUIT) {
      quitAsked_ = true;
      continue;
    }
    Dispatch(message);
  }
}

Win32FormWindow* Win32WindowSystem::WindowNamed(std::string_view name) const {
  for (const auto& [form, window] : windows_) {
    if (form->Description().name == name) return window.get();
  }
  return nullptr;
}

Win32FormWindow* Win32WindowSystem::WindowOf(const Form& form) const {
  const auto found = windows_.find(&form);
  return found == windows_.end() ? nullptr : found->second.get();
}

}  // namespace kodelcalc

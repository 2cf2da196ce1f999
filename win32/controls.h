#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kodelcalc {

// The window class of the link labels: a label that looks like any other
// (plain text in the window's colours, wrapped within its width, centred
// vertically when it is taller than its box), takes the focus from Tab but
// not from a click, draws a focus frame while it has it, and tells its
// parent kLinkActivated on a left click (pressed and released on it) or on
// Enter or Space.
inline constexpr wchar_t kLinkClass[] = L"KodelcalcLink";

// The WM_COMMAND notification code of an activated link label.
inline constexpr WORD kLinkActivated = 0x4C31;

// Registers the classes above; once per process.
void RegisterControlClasses(HINSTANCE instance);

// Makes `button` (a push button) paint its caption itself, wrapped onto
// lines at blanks as WrapAtBlanks breaks it, with the em of its font; its
// window text, which screen readers read, stays the exact caption. The
// bevel, focus frame and states (the mouse over it too) are those of the
// system's theme.
void WrapCaption(HWND button);

// While it lives, if `needed`, the controls and message boxes that this
// thread creates are the themed ones of Common Controls 6 (the program's
// resource KODELCALC_COMMON_CONTROLS_MANIFEST, activated). The program asks
// for no version of its own, so that it starts without loading the Common
// Controls library, which the main window does without: its push buttons
// and label are the system's own, and WrapCaption paints the buttons in the
// theme.
class ThemedControls {
 public:
  explicit ThemedControls(bool needed = true);
  ~ThemedControls();
  ThemedControls(const ThemedControls&) = delete;
  ThemedControls& operator=(const ThemedControls&) = delete;

 private:
  ULONG_PTR cookie_ = 0;
  bool active_ = false;
};

// The text of `window`.
std::wstring WindowText(HWND window);

// Puts `text` (UTF-8) on the clipboard as Unicode text; false when the
// clipboard could not be had.
bool CopyToClipboard(HWND owner, std::string_view text);

}  // namespace kodelcalc

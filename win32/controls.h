#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace kodelcalc {

// The window class of the link labels: a label that looks like any other
// (its LabelLines in the window's colours from its top left corner), takes
// the focus from Tab but not from a click, draws a focus frame round its
// text while it has it, and tells its parent kLinkActivated on a left click
// (pressed and released on it) or on Enter or Space.
inline constexpr wchar_t kLinkClass[] = L"KodelcalcLink";

// Screen readers read a link label as a link: its text as its name,
// `description` (where it leads) as its description, and they follow it as
// a click does.
void SetLinkDescription(HWND link, std::wstring description);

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
// The lines a label (a static control or a link label) shows its text in:
// broken at blanks only (WrapAtBlanks) within its width, as wide as its font
// draws them.
std::vector<std::string> LabelLines(HWND label);
// The lines `text` takes so within `width`, measured in the font selected
// into `dc`.
std::vector<std::string> LabelLines(HDC dc, std::string_view text, int width);

// Makes `label` (a static control with SS_LEFT) paint its LabelLines itself
// from its top left corner, one line of its font below the other, instead
// of breaking its text inside words as the system does for Korean; its
// window text, which screen readers read, stays the exact text.
void WrapLabel(HWND label);

// The lines a push button given WrapCaption shows its caption in, and the
// area inside its bevel where it centres them.
std::vector<std::string> CaptionLines(HWND button);
RECT CaptionArea(HWND button);
// The lines `caption` takes so in `font` within `width`.
std::vector<std::string> CaptionLines(std::string_view caption, HFONT font, int width);

// The text of `window`.
std::wstring WindowText(HWND window);

// Puts `text` (UTF-8) on the clipboard as Unicode text; false when the
// clipboard could not be had.
bool CopyToClipboard(HWND owner, std::string_view text);

}  // namespace kodelcalc

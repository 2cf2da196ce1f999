#pragma once

// Helpers that drive kodelcalc.exe's real windows as a user would, in the
// test's own process: the program started as WinMain starts it, with fixed
// services; mouse and keyboard input through SendInput; message boxes found
// from a timer, read and answered.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_lifecycle.h"
#include "expected_layouts.h"
#include "form_fakes.h"
#include "test_printers.h"
#include "win32/form_window.h"
#include "win32/window_system.h"

namespace kodelcalc::testing {

// The program with its main window open; it closes every window it still
// has when it goes.
class Win32Program {
 public:
  Win32Program();
  ~Win32Program();
  Win32Program(const Win32Program&) = delete;
  Win32Program& operator=(const Win32Program&) = delete;

  // Handles the waiting messages, then keeps doing so for `milliseconds`.
  void Pump(int milliseconds = 0);
  // Pumps until `done` holds or about two seconds have passed; its result.
  bool PumpUntil(const std::function<bool()>& done);

  // The open window of the form `name`, or null.
  Win32FormWindow* Window(std::string_view name) const;
  // The control `control` of the open window `window`; fails when missing.
  HWND Control(std::string_view window, std::string_view control) const;

  FixedServices fixed;
  Win32WindowSystem system{GetModuleHandleW(nullptr)};
  WindowLifecycle windows{system, fixed.services};
};

// Brings the main window forward, as a click on its title does, clicks its
// button that opens the window `name` (the expected layouts say which) and
// gives that window; null (and a failure) when none opened.
Win32FormWindow* OpenFromMain(Win32Program& program, std::string_view name);

// Opens the window `expected` describes as a user does, with its button on
// the main window, and waits until it is in front; the main window is open
// already. Null, and a failure, when it does not open.
Win32FormWindow* OpenExpected(Win32Program& program, const ExpectedWindow& expected);
// Closes that window with its close box, unless it is the main window.
void CloseExpected(Win32Program& program, const ExpectedWindow& expected);

// A message box as the user saw it.
struct ShownBox {
  std::string title;
  std::string text;
  MessageKind kind = MessageKind::Information;  // from its icon
  bool unknownIcon = false;
  std::vector<std::string> buttons;
  bool themedButtons = false;  // its buttons are those of Common Controls 6
  HWND owner = nullptr;
};

// Whether `control` (a push button, option button or frame, text box or
// drop-down list) is one of Common Controls 6, which the system's theme
// draws, and not the system's own: it answers a message that only those
// know.
bool IsCommonControl6(HWND control);

// Runs `action`; each message box it raises is read and then answered by
// its OK button. The boxes in the order they were shown.
std::vector<ShownBox> AnswerBoxes(Win32Program& program, const std::function<void()>& action);
// The one box `action` raises; fails the test when it raises none or more.
ShownBox OnlyBox(Win32Program& program, const std::function<void()>& action);

// Input as a user makes it, then the messages it causes handled.
void ClickOn(Win32Program& program, HWND control);
void ClickAt(Win32Program& program, POINT screen);
// Types `text` into the control with the focus, one character at a time.
void TypeText(Win32Program& program, std::string_view text);
// Gives `box` the focus and replaces its text by typing.
void TypeOver(Win32Program& program, HWND box, std::string_view text);
void PressKey(Win32Program& program, WORD key, bool shift = false, bool control = false);
// `key` with Alt held: Alt goes down, then the key, and both come up.
void PressWithAlt(Win32Program& program, WORD key);

std::string TextOf(HWND window);
std::string ClassOf(HWND window);
// Every line of a list box.
std::vector<std::string> ListLines(HWND list);
// The control's place in its parent's client area.
RECT PlaceOf(HWND control);

}  // namespace kodelcalc::testing

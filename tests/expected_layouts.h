#pragma once

// Every window as the user must see it at 96 dots per inch, written out
// here on its own, apart from the windows' descriptions, so that a wrong
// number in a description is caught: the client size, each control's place
// and size in pixels (twips / 15, halves up; option buttons relative to
// their frame), its caption or default text, the label that names it, and
// where the focus goes from the window's opening, Tab after Tab. The
// toolkit-free tests check the descriptions against it, and each toolkit's
// tests check their real windows.

#include <string_view>
#include <vector>

namespace kodelcalc::testing {

struct ExpectedRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct ExpectedControl {
  std::string_view name;
  ExpectedRect pixels;
  const char* text;                // null for a control that shows none
  std::string_view namedBy = {};   // the label that names it
};

struct ExpectedWindow {
  std::string_view name;
  std::string_view title;
  int width = 0;   // client area, pixels
  int height = 0;
  std::string_view openedBy;  // the main window's button; empty for Kocalc
  std::vector<ExpectedControl> controls;  // every control of the window
  // The focus when the window opens and after each Tab, round once.
  std::vector<std::string_view> focus;
};

// The main window first, then the calculators and the about window.
const std::vector<ExpectedWindow>& ExpectedWindows();

// The window named `name`; fails the test when there is none.
const ExpectedWindow& ExpectedWindowNamed(std::string_view name);

// What the tests read from the table above, so that a window added to it
// is tested wherever the tests go through the windows, and one that the
// program has and the table lacks fails them.

// The windows that the main window's buttons open, in the table's order.
std::vector<const ExpectedWindow*> OpenedWindows();
// The calculators: the windows opened that have a result list.
std::vector<const ExpectedWindow*> Calculators();
// Every button of the main window, in tab order.
std::vector<std::string_view> MainWindowButtons();
// The main window's buttons that open no window: the calculators still
// under development.
std::vector<std::string_view> UnfinishedButtons();
// The inputs of `window`, in its table's order: the text boxes and
// drop-down lists, each named by its label.
std::vector<std::string_view> InputsOf(const ExpectedWindow& window);
// The button "닫기" of a calculator; fails the test when it has none.
std::string_view CloseButtonOf(const ExpectedWindow& window);

}  // namespace kodelcalc::testing

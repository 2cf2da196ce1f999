#pragma once

// What the page's script does for the C++ side: it builds and changes the
// elements of the windows, reads what the user typed and chose, and gives
// the browser's locale, clock, clipboard and tabs. Each call is a function
// that the script hands to the WebAssembly module (kodelcalc.js); texts
// cross as UTF-8. Windows are numbered by the C++ side, controls by their
// row in the window's control table.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/form.h"

namespace kodelcalc::page {

// The kinds of controls as the script knows them, by number.
enum class Kind : std::int32_t {
  Label = 0,
  LinkLabel = 1,
  TextBox = 2,
  Button = 3,
  ListBox = 4,
  ComboBox = 5,
  Frame = 6,
  OptionButton = 7,
  Picture = 8,
};
Kind KindOf(ControlKind kind);

// One control as the page creates it, in CSS pixels of the client area (or
// of its frame).
struct ControlElement {
  int index = 0;  // its row in the table
  Kind kind = Kind::Label;
  std::string_view name;
  std::string_view text;  // caption, default text, prompt or picture file
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int parent = -1;        // the frame that holds it, or -1: the client area
  int names = -1;         // the input that this label names, or -1
  std::string_view address;  // a link label's web address
  std::string_view description;  // what screen readers hear of a link
  // A button's caption as its lines, each ended by "\n"; the caption itself
  // has no line break.
  std::string_view lines;
};

// A window, hidden, with its title bar and a client area of `width` x
// `height` CSS pixels.
void CreateWindow(int window, std::string_view name, std::string_view title, int width,
                  int height);
// A control of a window, after the controls it follows in the tab order.
void CreateControl(int window, const ControlElement& control);

// The frame's parts around the client area, in CSS pixels: title bar and
// borders.
struct FrameInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
FrameInsets InsetsOf(int window);

// The page's area for windows, in CSS pixels.
struct Viewport {
  int width = 0;
  int height = 0;
};
Viewport ViewportSize();

// Puts the window's frame with its top-left corner at `left`, `top`, drawn
// at `scale` (1: as laid out; below 1 on a page narrower than the window).
void PlaceWindow(int window, int left, int top, double scale);
// Shows a new window and gives the focus to the control `focus`.
void ShowWindow(int window, int focus);
// Brings a window to the front and gives it the focus back.
void ActivateWindow(int window);
void RemoveWindow(int window);

// What the user typed into a text box or a drop-down list's text field.
std::string TextOf(int window, int control);
// Whether an option button is the selected one of its frame.
bool IsChecked(int window, int control);
void AddEntry(int window, int control, std::string_view entry);
void AppendLine(int window, int control, std::string_view line);

// The modal message box over `window`: its text, its icon (`error` or
// information) and one "확인" button. Returns at once; the page tells the
// module when it was dismissed.
void ShowMessage(int window, std::string_view title, std::string_view text, bool error);
// The page that says the program has ended and offers to start it again.
void ShowEndPage();

// Opens `address` in a new tab, without a link back to this page.
bool OpenTab(std::string_view address);
void WriteClipboard(std::string_view text);
// The captions of a result list's context menu, once, in order.
void SetListMenu(std::string_view copy, std::string_view copyAll);

// The browser's locale: its number separators, and the day and time of
// now in its short date form and its long time form without the zone.
struct LocaleSeparators {
  std::string decimal;
  std::string grouping;
};
LocaleSeparators Separators();
struct Moment {
  std::string date;
  std::string time;
};
Moment Now();

// The bytes that the script passes to the module, through a buffer the
// module owns (kodelcalc_buffer).
std::string& Buffer();

}  // namespace kodelcalc::page

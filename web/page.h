#pragma once

// What the page's script does for the C++ side: it builds and changes the
// elements of the windows, reads what the user typed and chose, and gives
// the browser's locale, clock, clipboard and tabs. Each call is a function
// that the script hands to the WebAssembly module (web/script/imports.js); texts
// cross as UTF-8. Windows are numbered by the C++ side, controls by their
// row in the window's control table.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"
#include "ui/text_fit.h"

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

// The width in CSS pixels, rounded up, of `line`, a run of the text of the
// label `control`, as the browser draws it in that label, on one line.
// The first call lays the page out; the next ones, with nothing changed
// in between, measure that same layout.
int LineWidth(int window, int control, std::string_view line);
// Shows the label `control` as `lines`, each ended by "\n" (as a button's
// caption lines); its text stays the label's text.
void ShowLines(int window, int control, std::string_view lines);

// A control's text as the browser draws it where the control is now, in
// CSS pixels: the extent of its lines (rounded up), how many there are,
// and the room between the control's box and where it shows text
// (borders, padding, the circle of an option button, the place of a
// frame's title). Lists and pictures, and empty texts, have none.
struct TextExtent {
  int width = 0;
  int height = 0;
  int lines = 0;
  Insets insets;
};
// Each of the first `controls` controls of the window, by their row in the
// table, measured after one layout of the page.
std::vector<TextExtent> MeasureTexts(int window, int controls);

// Moves a control to `box`, in CSS pixels of its client area (or frame).
void PlaceControl(int window, int control, const PixelRect& box);
// Makes the client area `height` CSS pixels high.
void SetClientHeight(int window, int height);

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

#include "web/page.h"

#include <cstddef>
#include <utility>

namespace kodelcalc::page {
namespace {

// The script's functions, imported from the module "kodelcalc". A text is
// its first byte and its length; a text the script gives back goes to
// Buffer(), and the function returns its length.
#define KODELCALC_IMPORT(name) \
  __attribute__((import_module("kodelcalc"), import_name(#name)))
using Text = const char*;
using Length = std::size_t;

extern "C" {
KODELCALC_IMPORT(window_create)
void window_create(int window, Text name, Length nameLength, Text title, Length titleLength,
                   int width, int height);
KODELCALC_IMPORT(control_create)
void control_create(int window, int index, int kind, Text name, Length nameLength, Text text,
                    Length textLength, int left, int top, int width, int height, int parent,
                    int names, Text address, Length addressLength, Text description,
                    Length descriptionLength, Text lines, Length linesLength, int row,
                    int order, int part, int keypad);
KODELCALC_IMPORT(line_width) int line_width(int window, int control, Text line, Length length);
KODELCALC_IMPORT(lines_show) void lines_show(int window, int control, Text lines, Length length);
KODELCALC_IMPORT(texts_measure) void texts_measure(int window, int controls, int* extents);
KODELCALC_IMPORT(control_place)
void control_place(int window, int control, int left, int top, int width, int height);
KODELCALC_IMPORT(client_height_set) void client_height_set(int window, int height);
KODELCALC_IMPORT(window_insets) void window_insets(int window, int* insets);
KODELCALC_IMPORT(viewport_size) void viewport_size(int* size);
KODELCALC_IMPORT(sheets_set) void sheets_set(int sheets);
KODELCALC_IMPORT(window_place) void window_place(int window, int left, int top, double scale);
KODELCALC_IMPORT(window_show) void window_show(int window, int focus);
KODELCALC_IMPORT(window_activate) void window_activate(int window);
KODELCALC_IMPORT(window_remove) void window_remove(int window);
KODELCALC_IMPORT(text_of) Length text_of(int window, int control);
KODELCALC_IMPORT(is_checked) int is_checked(int window, int control);
KODELCALC_IMPORT(entry_add) void entry_add(int window, int control, Text entry, Length length);
KODELCALC_IMPORT(line_append) void line_append(int window, int control, Text line, Length length);
KODELCALC_IMPORT(message_show)
void message_show(int window, Text title, Length titleLength, Text text, Length textLength,
                  int error);
KODELCALC_IMPORT(end_page_show) void end_page_show();
KODELCALC_IMPORT(tab_open) int tab_open(Text address, Length length);
KODELCALC_IMPORT(clipboard_write) void clipboard_write(Text text, Length length);
KODELCALC_IMPORT(list_menu_set)
void list_menu_set(Text copy, Length copyLength, Text copyAll, Length copyAllLength);
KODELCALC_IMPORT(locale_separators) Length locale_separators();
KODELCALC_IMPORT(locale_now) Length locale_now();
}

#undef KODELCALC_IMPORT

// Buffer() split at its first line feed.
std::pair<std::string, std::string> TwoTexts(Length length) {
  const std::string both = Buffer().substr(0, length);
  const std::size_t split = both.find('\n');
  if (split == std::string::npos) return {both, {}};
  return {both.substr(0, split), both.substr(split + 1)};
}

}  // namespace

Kind KindOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label: return Kind::Label;
    case ControlKind::LinkLabel: return Kind::LinkLabel;
    case ControlKind::TextBox: return Kind::TextBox;
    case ControlKind::Button: return Kind::Button;
    case ControlKind::ListBox: return Kind::ListBox;
    case ControlKind::ComboBox: return Kind::ComboBox;
    case ControlKind::Frame: return Kind::Frame;
    case ControlKind::OptionButton: return Kind::OptionButton;
    case ControlKind::Picture: return Kind::Picture;
  }
  return Kind::Label;
}

void CreateWindow(int window, std::string_view name, std::string_view title, int width,
                  int height) {
  window_create(window, name.data(), name.size(), title.data(), title.size(), width, height);
}

void CreateControl(int window, const ControlElement& c) {
  control_create(window, c.index, static_cast<int>(c.kind), c.name.data(), c.name.size(),
                 c.text.data(), c.text.size(), c.left, c.top, c.width, c.height, c.parent,
                 c.names, c.address.data(), c.address.size(), c.description.data(),
                 c.description.size(), c.lines.data(), c.lines.size(), c.row, c.order,
                 static_cast<int>(c.part), static_cast<int>(c.keypad));
}

int LineWidth(int window, int control, std::string_view line) {
  return line_width(window, control, line.data(), line.size());
}

void ShowLines(int window, int control, std::string_view lines) {
  lines_show(window, control, lines.data(), lines.size());
}

std::vector<TextExtent> MeasureTexts(int window, int controls) {
  // Seven numbers for each: width, height, lines, and the insets left,
  // top, right and bottom.
  constexpr std::size_t kNumbers = 7;
  std::vector<int> numbers(static_cast<std::size_t>(controls) * kNumbers);
  texts_measure(window, controls, numbers.data());
  std::vector<TextExtent> extents;
  extents.reserve(static_cast<std::size_t>(controls));
  for (std::size_t i = 0; i < numbers.size(); i += kNumbers) {
    extents.push_back(TextExtent{numbers[i], numbers[i + 1], numbers[i + 2],
                                 Insets{numbers[i + 3], numbers[i + 4], numbers[i + 5],
                                        numbers[i + 6]}});
  }
  return extents;
}

void PlaceControl(int window, int control, const PixelRect& box) {
  control_place(window, control, box.left, box.top, box.width, box.height);
}

void SetClientHeight(int window, int height) { client_height_set(window, height); }

FrameInsets InsetsOf(int window) {
  int insets[4] = {};
  window_insets(window, insets);
  return FrameInsets{insets[0], insets[1], insets[2], insets[3]};
}

PageTraits ViewportSize() {
  // Width, height, 1 for a coarse pointer, the screen's shorter side.
  int traits[4] = {};
  viewport_size(traits);
  return PageTraits{traits[0], traits[1], traits[2] != 0, traits[3]};
}

void SetSheets(bool sheets) { sheets_set(sheets ? 1 : 0); }

void PlaceWindow(int window, int left, int top, double scale) {
  window_place(window, left, top, scale);
}
void ShowWindow(int window, int focus) { window_show(window, focus); }
void ActivateWindow(int window) { window_activate(window); }
void RemoveWindow(int window) { window_remove(window); }

std::string TextOf(int window, int control) {
  return Buffer().substr(0, text_of(window, control));
}

bool IsChecked(int window, int control) { return is_checked(window, control) != 0; }

void AddEntry(int window, int control, std::string_view entry) {
  entry_add(window, control, entry.data(), entry.size());
}

void AppendLine(int window, int control, std::string_view line) {
  line_append(window, control, line.data(), line.size());
}

void ShowMessage(int window, std::string_view title, std::string_view text, bool error) {
  message_show(window, title.data(), title.size(), text.data(), text.size(), error ? 1 : 0);
}

void ShowEndPage() { end_page_show(); }

bool OpenTab(std::string_view address) {
  return tab_open(address.data(), address.size()) != 0;
}

void WriteClipboard(std::string_view text) { clipboard_write(text.data(), text.size()); }

void SetListMenu(std::string_view copy, std::string_view copyAll) {
  list_menu_set(copy.data(), copy.size(), copyAll.data(), copyAll.size());
}

LocaleSeparators Separators() {
  auto [decimal, grouping] = TwoTexts(locale_separators());
  return LocaleSeparators{std::move(decimal), std::move(grouping)};
}

Moment Now() {
  auto [date, time] = TwoTexts(locale_now());
  return Moment{std::move(date), std::move(time)};
}

std::string& Buffer() {
  static std::string buffer;
  return buffer;
}

}  // namespace kodelcalc::page

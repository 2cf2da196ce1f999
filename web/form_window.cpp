#include "web/form_window.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "ui/caption_wrap.h"
#include "ui/drop_down_list.h"
#include "ui/phone_layout.h"
#include "ui/text_fit.h"
#include "ui/twips.h"
#include "web/page.h"

namespace kodelcalc {
namespace {

// The page's font: 9 points, 12 CSS pixels.
constexpr int kEmPixels = 12;
// A button's border and padding on each side, as the style sheet draws it.
constexpr int kButtonInset = 3;

// A button's caption as the lines it takes, each ended by "\n".
std::string CaptionLines(std::string_view caption, int width) {
  std::string lines;
  for (const std::string& line : WrapAtBlanks(caption, kEmPixels, width - 2 * kButtonInset)) {
    lines += line + "\n";
  }
  return lines;
}

// Where a control of `kind` shows its text in its text area, as the style
// sheet lays it out.
TextAlignment AlignmentOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
      return TextAlignment::Centre;
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
    case ControlKind::OptionButton:
      return TextAlignment::MiddleLeft;
    case ControlKind::Label:
    case ControlKind::LinkLabel:
    case ControlKind::Frame:
    case ControlKind::ListBox:
    case ControlKind::Picture:
      break;
  }
  return TextAlignment::TopLeft;
}

// The page's file of a picture: the PNG of the same name.
std::string PictureFile(std::string_view picture) {
  std::string file(picture);
  if (const std::size_t dot = file.rfind('.'); dot != std::string::npos) file.erase(dot);
  return file + ".png";
}

// What a control is in its row of a phone's sheet, as the page numbers it
// (ControlElement's part, web/page_interface.txt).
enum class RowPart {
  Label = 0,   // the label before the box it names
  Box = 1,     // a text box or drop-down list
  Unit = 2,    // the label after a box, its unit
  Button = 3,
  Text = 4,    // a label or link of a row of texts
  Frame = 5,
  Option = 6,  // an option button in its frame
  List = 7,
  Picture = 8,
};

// Where each control goes on a phone's sheet: its row, its place in the
// order of reading, and what it is in its row.
struct SheetPlace {
  int row = 0;
  int order = 0;
  RowPart part = RowPart::Text;
};

std::map<const Control*, SheetPlace> SheetPlaces(const FormDescription& description) {
  std::map<const Control*, SheetPlace> places;
  const std::vector<PhoneRow> rows = PhoneRows(description);
  int order = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    bool afterBox = false;
    for (const Control* control : rows[row].controls) {
      RowPart part = RowPart::Text;
      switch (rows[row].kind) {
        case PhoneRowKind::Field:
          if (control->kind == ControlKind::TextBox || control->kind == ControlKind::ComboBox) {
            part = RowPart::Box;
            afterBox = true;
          } else {
            part = afterBox ? RowPart::Unit : RowPart::Label;
          }
          break;
        case PhoneRowKind::Buttons: part = RowPart::Button; break;
        case PhoneRowKind::Texts: part = RowPart::Text; break;
        case PhoneRowKind::Frame:
          part = control->kind == ControlKind::Frame ? RowPart::Frame
                                                     : RowPart::Option;
          break;
        case PhoneRowKind::List: part = RowPart::List; break;
        case PhoneRowKind::Picture: part = RowPart::Picture; break;
      }
      places[control] = SheetPlace{static_cast<int>(row), order++, part};
    }
  }
  return places;
}

}  // namespace

WebFormWindow::WebFormWindow(int number, Form& form, std::function<void(Form&)> closed,
                             std::function<void(const Message&)> message)
    : number_(number), form_(form), closed_(std::move(closed)), message_(std::move(message)) {
  const FormDescription& description = form.Description();
  page::CreateWindow(number_, description.name, description.title,
                     TwipsToPixels(description.client.width),
                     TwipsToPixels(description.client.height));

  // The locale's separators are asked of the page only for a window with
  // text boxes, the only controls whose first text has them: the browser's
  // first use of its number formats is slow, and the main window has none.
  std::optional<NumberSeparators> separators;
  const std::map<const Control*, SheetPlace> sheet = SheetPlaces(description);
  for (const Control* control : CreationOrder(description)) {
    const PixelRect pixels = ToPixels(control->twips);
    std::string text;
    if (control->kind == ControlKind::Picture) {
      text = PictureFile(control->text);
    } else if (control->kind == ControlKind::TextBox) {
      if (!separators) separators = form.Services().separators();
      text = InitialText(*control, *separators);
    } else {
      text = control->text;
    }
    const std::string lines = control->kind == ControlKind::Button
                                  ? CaptionLines(control->text, pixels.width)
                                  : std::string();
    std::string linkDescription;
    if (control->kind == ControlKind::LinkLabel) linkDescription = LinkDescription(*control);
    if (control->kind == ControlKind::ListBox) linkDescription = ResultListName(description.title);
    const auto place = sheet.find(control);
    int names = -1;
    for (const Control& input : description.controls) {
      if (!input.namedBy.empty() && input.namedBy == control->name) {
        names = IndexOf(input.name);
      }
    }
    page::CreateControl(number_, page::ControlElement{
                                     .index = IndexOf(control->name),
                                     .kind = page::KindOf(control->kind),
                                     .name = control->name,
                                     .text = text,
                                     .left = pixels.left,
                                     .top = pixels.top,
                                     .width = pixels.width,
                                     .height = pixels.height,
                                     .parent = control->frame.empty() ? -1 : IndexOf(control->frame),
                                     .names = names,
                                     .address = control->address,
                                     .description = linkDescription,
                                     .lines = lines,
                                     .selected = StartsSelected(description, *control) ? 1 : 0,
                                     .openEntries = control->kind == ControlKind::ComboBox
                                                        ? kOpenListEntries
                                                        : 0,
                                     .row = place == sheet.end() ? 0 : place->second.row,
                                     .order = place == sheet.end() ? 0 : place->second.order,
                                     .part = static_cast<int>(place == sheet.end()
                                                                  ? RowPart::Text
                                                                  : place->second.part),
                                     // Only a text box's keypad depends on the
                                     // separators, which it has asked for.
                                     .keypad = static_cast<int>(KeypadOf(
                                         *control,
                                         separators.value_or(NumberSeparators{".", ","}))),
                                 });
  }
  // The first of the tab order; the selected option button of a frame,
  // which the page knows, stands for its frame's first.
  if (const std::vector<const Control*> order = TabOrder(description); !order.empty()) {
    firstFocus_ = IndexOf(order.front()->name);
  }
  FitTexts();
  form.Attach(*this);
}

void WebFormWindow::FitTexts() {
  const FormDescription& description = form_.Description();
  const auto controls = description.controls;
  const int count = static_cast<int>(controls.size());
  // A label takes as many lines as its width needs, broken at blanks; the
  // style sheet gives it no border or padding. Most take one: the page is
  // laid out once for all their widths, and once more only where a label
  // now shows other lines than its text.
  for (int i = 0; i < count; ++i) {
    const Control& control = controls[static_cast<std::size_t>(i)];
    if (control.kind != ControlKind::Label && control.kind != ControlKind::LinkLabel) continue;
    const std::vector<std::string> lines =
        WrapAtBlanks(control.text, ToPixels(control.twips).width,
                     [this, i](std::string_view line) { return page::LineWidth(number_, i, line); });
    // A line with the blanks at its ends is shown without them, as a line
    // at a break is.
    if (lines.size() == 1 && lines.front() == control.text) continue;
    std::string shown;
    for (const std::string& line : lines) shown += line + "\n";
    page::ShowLines(number_, i, shown);
  }

  // Every control at its table's place, in pixels of the client area.
  const std::vector<page::TextExtent> extents = page::MeasureTexts(number_, count);
  std::vector<MeasuredControl> measured;
  measured.reserve(controls.size());
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const page::TextExtent& extent = extents[i];
    measured.push_back(MeasuredControl{PlaceInClientArea(description, controls[i]), extent.insets,
                                       extent.width, extent.height, extent.lines,
                                       AlignmentOf(controls[i].kind)});
  }

  const int tableHeight = TwipsToPixels(description.client.height);
  const FittedLayout fitted = kodelcalc::FitTexts(measured, tableHeight);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    PixelRect box = fitted.controls[i].box;
    if (box == measured[i].box) continue;
    // Back to its frame's pixels, where it has one.
    const PixelRect table = ToPixels(controls[i].twips);
    box.left += table.left - measured[i].box.left;
    box.top += table.top - measured[i].box.top;
    page::PlaceControl(number_, static_cast<int>(i), box);
  }
  clientHeight_ = fitted.clientHeight;
  if (clientHeight_ != tableHeight) page::SetClientHeight(number_, clientHeight_);
}

int WebFormWindow::IndexOf(std::string_view control) const {
  const auto controls = form_.Description().controls;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].name == control) return static_cast<int>(i);
  }
  return -1;
}

const Control* WebFormWindow::ControlAt(int index) const {
  const auto controls = form_.Description().controls;
  if (index < 0 || static_cast<std::size_t>(index) >= controls.size()) return nullptr;
  return &controls[static_cast<std::size_t>(index)];
}

void WebFormWindow::Clicked(int control) {
  if (const Control* clicked = ControlAt(control)) form_.Click(*clicked);
}

void WebFormWindow::EnterPressed(int control) {
  if (const Control* pressed = ControlAt(control)) form_.EnterPressed(*pressed);
}

std::string WebFormWindow::Copied(int control, ListCommand command, std::span<const int> rows,
                                  std::string_view lineEnd) const {
  const auto found = lines_.find(control);
  if (found == lines_.end()) return {};
  const std::vector<std::string>& lines = found->second;
  if (command == ListCommand::Copy) return CopiedLines(lines, rows, lineEnd);
  std::vector<int> all(lines.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  return CopiedLines(lines, all, lineEnd);
}

std::string WebFormWindow::Text(std::string_view control) const {
  const int index = IndexOf(control);
  return index < 0 ? std::string() : page::TextOf(number_, index);
}

bool WebFormWindow::IsSelected(std::string_view control) const {
  const int index = IndexOf(control);
  return index >= 0 && page::IsChecked(number_, index);
}

void WebFormWindow::AddEntries(std::string_view control,
                               std::span<const std::string_view> entries) {
  const int index = IndexOf(control);
  if (index < 0) return;
  std::vector<std::string>& shown = entries_[index];
  for (const std::string_view entry : entries) {
    shown.emplace_back(entry);
    page::AddEntry(number_, index, entry);
  }
}

std::optional<std::size_t> WebFormWindow::HighlightOnOpen(int control) const {
  const auto found = entries_.find(control);
  if (found == entries_.end()) return std::nullopt;
  return kodelcalc::HighlightOnOpen(found->second, page::TextOf(number_, control));
}

void WebFormWindow::AppendLines(std::string_view control,
                                std::span<const std::string> lines) {
  const int index = IndexOf(control);
  if (index < 0) return;
  std::vector<std::string>& shown = lines_[index];
  for (const std::string& line : lines) {
    shown.push_back(line);
    page::AppendLine(number_, index, line);
  }
}

std::vector<std::string> WebFormWindow::Lines(std::string_view control) const {
  const auto found = lines_.find(IndexOf(control));
  return found == lines_.end() ? std::vector<std::string>() : found->second;
}

void WebFormWindow::ShowMessage(const Message& message) { message_(message); }

void WebFormWindow::Close() {
  // Once: the form may ask while its close box is being handled.
  if (closedOnce_) return;
  closedOnce_ = true;
  if (closed_) closed_(form_);
}

}  // namespace kodelcalc

#include "web/form_window.h"

#include <algorithm>
#include <utility>

#include "ui/caption_wrap.h"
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

// The page's file of a picture: the PNG of the same name.
std::string PictureFile(std::string_view picture) {
  std::string file(picture);
  if (const std::size_t dot = file.rfind('.'); dot != std::string::npos) file.erase(dot);
  return file + ".png";
}

}  // namespace

WebFormWindow::WebFormWindow(int number, Form& form, std::function<void(Form&)> closed,
                             std::function<void(const Message&)> message)
    : number_(number), form_(form), closed_(std::move(closed)), message_(std::move(message)) {
  const FormDescription& description = form.Description();
  page::CreateWindow(number_, description.name, description.title,
                     TwipsToPixels(description.client.width),
                     TwipsToPixels(description.client.height));

  const NumberSeparators separators = form.Services().separators();
  for (const Control* control : CreationOrder(description)) {
    const PixelRect pixels = ToPixels(control->twips);
    const std::string text = control->kind == ControlKind::Picture
                                 ? PictureFile(control->text)
                                 : InitialText(*control, separators);
    const std::string lines = control->kind == ControlKind::Button
                                  ? CaptionLines(control->text, pixels.width)
                                  : std::string();
    const std::string linkDescription = control->kind == ControlKind::LinkLabel
                                            ? LinkDescription(*control)
                                            : std::string();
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
                                 });
  }
  // The first of the tab order; the selected option button of a frame,
  // which the page knows, stands for its frame's first.
  if (const std::vector<const Control*> order = TabOrder(description); !order.empty()) {
    firstFocus_ = IndexOf(order.front()->name);
  }
  form.Attach(*this);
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
  for (const std::string_view entry : entries) page::AddEntry(number_, index, entry);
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

// The program in the page: the functions the page's script calls, one per
// event, as web/page_interface.txt declares them (and says what each
// promises). Each event runs to its end on the page's one thread; windows
// that it closed are destroyed after it, as the desktop toolkits destroy
// them once the event is done.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/kocalc.h"
#include "app/window_lifecycle.h"
#include "ui/result_copy.h"
#include "ui/single_line.h"
#include "web/page.h"
#include "web/system_services.h"
#include "web/window_system.h"

namespace kodelcalc {
namespace {

// One run of the program, from its start to the closing of its last
// window.
struct Program {
  Program()
      : system([] { page::ShowEndPage(); }), windows(system, services) {
    system.OnClosed([this](Form& form) { windows.CloseWindow(form); });
  }

  SystemServices services = WebSystemServices();
  WebWindowSystem system;
  WindowLifecycle windows;
};

std::unique_ptr<Program>& Running() {
  static std::unique_ptr<Program> program;
  return program;
}

// Runs `event` on the window numbered `number`, if it is open, then
// destroys the windows the event closed.
template <typename Event>
void OnWindow(int number, Event&& event) {
  Program* program = Running().get();
  if (program == nullptr) return;
  if (WebFormWindow* window = program->system.WindowNumbered(number)) event(*window);
  program->system.Settle();
}

// The menu captions without the "&" that marks their access keys.
std::string WithoutAccessMark(std::string_view caption) {
  std::string text;
  for (const char c : caption) {
    if (c != '&') text += c;
  }
  return text;
}

}  // namespace
}  // namespace kodelcalc

using kodelcalc::Running;
namespace page = kodelcalc::page;

// Each export's name and its parameters' types are those of its
// declaration in web/page_interface.h.

extern "C" char* kodelcalc_buffer(std::size_t size) {
  page::Buffer().resize(size);
  return page::Buffer().data();
}

extern "C" void kodelcalc_start() {
  using kodelcalc::kResultListMenu;
  Running() = std::make_unique<kodelcalc::Program>();
  page::SetListMenu(kodelcalc::WithoutAccessMark(kResultListMenu[0].caption),
                    kodelcalc::WithoutAccessMark(kResultListMenu[1].caption));
  kodelcalc::Program& program = *Running();
  program.windows.Open(std::make_unique<kodelcalc::Kocalc>(program.windows));
  program.system.Settle();
}

extern "C" void kodelcalc_click(int window, int control) {
  kodelcalc::OnWindow(window, [control](kodelcalc::WebFormWindow& w) { w.Clicked(control); });
}

extern "C" void kodelcalc_enter(int window, int control) {
  kodelcalc::OnWindow(window, [control](kodelcalc::WebFormWindow& w) { w.EnterPressed(control); });
}

extern "C" int kodelcalc_highlight_on_open(int window, int control) {
  if (!Running()) return -1;
  const kodelcalc::WebFormWindow* shown = Running()->system.WindowNumbered(window);
  const std::optional<std::size_t> entry =
      shown != nullptr ? shown->HighlightOnOpen(control) : std::nullopt;
  return entry ? static_cast<int>(*entry) : -1;
}

extern "C" void kodelcalc_close(int window) {
  kodelcalc::OnWindow(window, [](kodelcalc::WebFormWindow& w) { w.CloseBoxClicked(); });
}

extern "C" void kodelcalc_moved(int window, int left, int top) {
  if (Running()) Running()->system.Moved(window, left, top);
}

extern "C" void kodelcalc_viewport_changed() {
  if (Running()) Running()->system.ViewportChanged();
}

extern "C" void kodelcalc_message_dismissed() {
  if (!Running()) return;
  Running()->system.MessageDismissed();
  Running()->system.Settle();
}

extern "C" void kodelcalc_list_command(int window, int control, page::Command command,
                                       int count, bool crlf) {
  std::vector<int> rows(static_cast<std::size_t>(count > 0 ? count : 0));
  const std::string& buffer = page::Buffer();
  for (std::size_t i = 0; i < rows.size() && (i + 1) * 4 <= buffer.size(); ++i) {
    std::uint32_t row = 0;
    for (std::size_t b = 0; b < 4; ++b) {
      row |= static_cast<std::uint32_t>(static_cast<unsigned char>(buffer[i * 4 + b])) << (8 * b);
    }
    rows[i] = static_cast<int>(row);
  }
  const auto listCommand = command == page::Command::CopyAll ? kodelcalc::ListCommand::CopyAll
                                                            : kodelcalc::ListCommand::Copy;
  kodelcalc::OnWindow(window, [&](kodelcalc::WebFormWindow& w) {
    const std::string text = w.Copied(control, listCommand, rows, crlf ? "\r\n" : "\n");
    if (!text.empty()) page::WriteClipboard(text);
  });
}

extern "C" std::size_t kodelcalc_single_line(std::size_t length) {
  std::string& buffer = page::Buffer();
  buffer = kodelcalc::SingleLine(std::string_view(buffer).substr(0, length));
  return buffer.size();
}

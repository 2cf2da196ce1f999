/*
 * Drives the program's windows from the thread that owns them. Input is injected with SendInput
 * and takes effect when Pump or PumpUntil handles the waiting messages, so the input helpers pump
 * after sending. A message box holds that thread in its own loop, so AnswerBoxes sets a timer
 * whose callback finds, reads and answers the box, recording it through the shared currentWatch.
 * Clicks go to screen positions and keys to the focused window, so the right window has to be in
 * front first.
 */
#include "test_program.h"

#include <commctrl.h>

#include "app/kocalc.h"
#include "expected_layouts.h"
#include "win32/controls.h"
#include "win32/text.h"

namespace kodelcalc::testing {
namespace {

void RegisterClassesOnce() {
  // The static's initializer runs at the first call alone, so later Win32Program objects in the
  // same process do not register the classes again.
  static const bool registered = [] {
    RegisterControlClasses(GetModuleHandleW(nullptr));
    RegisterFormClass(GetModuleHandleW(nullptr));
    return true;
  }();
  (void)registered;
}

void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A key as a keyboard sends it: with its scan code, and marked extended
// for the arrows and the keys of their block.
INPUT Key(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_APPS:
      // The arrows and their block share scan codes with the numeric keypad; this flag tells them
      // apart.
      input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
      break;
    default:
      break;
  }
  return input;
}

}  // namespace

bool IsCommonControl6(HWND control) {
  const std::string name = ClassOf(control);
  if (name == "Button") {
    SIZE ideal = {};
    return SendMessageW(control, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) != 0;
  }
  if (name == "Edit") {
    const wchar_t* cue = L"";
    return SendMessageW(control, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(cue)) != 0;
  }
  if (name == "ComboBox") {
    // Its text field, which it makes from its own version's text box.
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    // The recursion goes one level deep: a field of class Edit is judged by its cue banner, and a
    // class not handled here gives false.
    return GetComboBoxInfo(control, &info) && info.hwndItem != nullptr &&
           IsCommonControl6(info.hwndItem);
  }
  return false;
}

Win32Program::Win32Program() {
  RegisterClassesOnce();
  // Set before the main window opens, so that closing any window, the main one included, reaches
  // the lifecycle's CloseWindow.
  system.OnClosed([this](Form& form) { windows.CloseWindow(form); });
  windows.Open(std::make_unique<Kocalc>(windows));
  // Keyboard input goes to the foreground window, so existing is not enough. After a timeout the
  // constructor goes on without a failure of its own.
  PumpUntil([this] {
    const Win32FormWindow* main = Window("Kocalc");
    return main != nullptr && GetForegroundWindow() == main->Handle();
  });
}

Win32Program::~Win32Program() {
  // The main window last: closing the last window ends the program.
  const std::vector<ExpectedWindow>& expected = ExpectedWindows();
  // Walking the table backwards closes the main window last only as long as the table lists it
  // first.
  for (auto window = expected.rbegin(); window != expected.rend(); ++window) {
    if (Win32FormWindow* open = Window(window->name)) SendMessageW(open->Handle(), WM_CLOSE, 0, 0);
    Pump();
  }
}

void Win32Program::Pump(int milliseconds) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  // With 0 milliseconds the body runs once without waiting, so Pump() handles what is queued and
  // returns.
  do {
    system.HandleWaitingMessages();
    // Sleeps for at most 10 ms, less when a message arrives, so the loop neither spins nor
    // overshoots its end by much.
    if (milliseconds > 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  } while (GetTickCount64() < end);
  system.HandleWaitingMessages();
}

bool Win32Program::PumpUntil(const std::function<bool()>& done) {
  const ULONGLONG end = GetTickCount64() + 2000;
  // The condition is tested before the clock and before any message is handled: if it already
  // holds, nothing is pumped.
  while (!done()) {
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    system.HandleWaitingMessages();
  }
  return true;
}

Win32FormWindow* Win32Program::Window(std::string_view name) const {
  return system.WindowNamed(name);
}

HWND Win32Program::Control(std::string_view window, std::string_view control) const {
  const Win32FormWindow* form = Window(window);
  HWND handle = form != nullptr ? form->ControlHandle(control) : nullptr;
  // This failure does not stop the caller, which still gets null; ClickOn and TypeOver check for
  // that themselves. A window that is not open counts as a missing control.
  EXPECT_NE(handle, nullptr) << window << " has no control " << control;
  return handle;
}

Win32FormWindow* OpenFromMain(Win32Program& program, std::string_view name) {
  const std::string_view button = ExpectedWindowNamed(name).openedBy;
  // ClickOn clicks a point on the screen, so a window lying over the button would take the click
  // instead.
  SetForegroundWindow(program.Window("Kocalc")->Handle());
  program.Pump();
  ClickOn(program, program.Control("Kocalc", button));
  // Waits only until the window exists; OpenExpected also waits until it is in front.
  program.PumpUntil([&] { return program.Window(name) != nullptr; });
  Win32FormWindow* window = program.Window(name);
  EXPECT_NE(window, nullptr) << button << " opened no " << name;
  return window;
}

Win32FormWindow* OpenExpected(Win32Program& program, const ExpectedWindow& expected) {
  // An empty openedBy marks the main window, which no button opens and CloseExpected leaves open.
  if (!expected.openedBy.empty()) {
    ClickOn(program, program.Control("Kocalc", expected.openedBy));
  }
  program.PumpUntil([&] {
    const Win32FormWindow* window = program.Window(expected.name);
    return window != nullptr && GetForegroundWindow() == window->Handle();
  });
  Win32FormWindow* window = program.Window(expected.name);
  EXPECT_NE(window, nullptr) << expected.name << " did not open";
  return window;
}

void CloseExpected(Win32Program& program, const ExpectedWindow& expected) {
  if (expected.openedBy.empty()) return;
  if (Win32FormWindow* window = program.Window(expected.name)) {
    SendMessageW(window->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    program.Pump();
  }
}

namespace {

// The box being answered, found by the timer.
struct BoxWatch {
  std::vector<ShownBox>* shown;
  // A box can still be on screen at the next tick after its answer; this list keeps it from being
  // recorded twice.
  std::vector<HWND> answered;
};
// A timer callback gets no pointer of the caller's, so the active watch is kept here; null means
// no AnswerBoxes is running.
BoxWatch* currentWatch = nullptr;

BOOL CALLBACK CollectChild(HWND child, LPARAM into) {
  reinterpret_cast<std::vector<HWND>*>(into)->push_back(child);
  return TRUE;
}

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  // "#32770" is the system's window class for dialogs, message boxes included.
  if (ClassOf(window) == "#32770" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK WatchForBoxes(HWND, UINT, UINT_PTR, DWORD) {
  if (currentWatch == nullptr) return;
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
  if (box == nullptr) return;
  for (HWND seen : currentWatch->answered) {
    if (seen == box) return;
  }
  currentWatch->answered.push_back(box);
  ShownBox shown;
  shown.title = TextOf(box);
  shown.owner = GetWindow(box, GW_OWNER);
  std::vector<HWND> children;
  EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&children));
  HWND ok = nullptr;
  // Stays true unless an icon below matches, so a box with no icon or another one is told apart
  // from kind's default, Information.
  shown.unknownIcon = true;
  for (HWND child : children) {
    const std::string name = ClassOf(child);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (name == "Button") {
      shown.buttons.push_back(TextOf(child));
      shown.themedButtons = IsCommonControl6(child);
      // With several buttons the last one enumerated is clicked, and themedButtons too speaks for
      // the last.
      ok = child;
    } else if (name == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
      const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
      // The system's stock icons are shared, so loading one again gives the same handle and
      // comparing handles is enough.
      if (icon == LoadIconW(nullptr, IDI_ERROR)) {
        shown.kind = MessageKind::Error;
        shown.unknownIcon = false;
      } else if (icon == LoadIconW(nullptr, IDI_INFORMATION)) {
        shown.kind = MessageKind::Information;
        shown.unknownIcon = false;
      }
    } else if (name == "Static" && !TextOf(child).empty()) {
      shown.text = TextOf(child);
    }
  }
  currentWatch->shown->push_back(shown);
  // Posted, not sent: the callback returns first, and the box's own loop then handles the click
  // and closes.
  if (ok != nullptr) PostMessageW(ok, BM_CLICK, 0, 0);
}

}  // namespace

std::vector<ShownBox> AnswerBoxes(Win32Program& program, const std::function<void()>& action) {
  std::vector<ShownBox> shown;
  BoxWatch watch{&shown, {}};
  // The outer watch is put back at the end, so an action may itself call AnswerBoxes.
  BoxWatch* outer = std::exchange(currentWatch, &watch);
  // A timer without a window is served by whichever message loop runs on this thread, also the one
  // inside a message box.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, WatchForBoxes);
  action();
  // Leaves time for about five ticks, for a box that appears only after the action has returned.
  program.Pump(100);
  KillTimer(nullptr, timer);
  currentWatch = outer;
  return shown;
}

ShownBox OnlyBox(Win32Program& program, const std::function<void()>& action) {
  const std::vector<ShownBox> shown = AnswerBoxes(program, action);
  EXPECT_EQ(shown.size(), 1u) << "expected exactly one message box";
  // Without a box the caller gets an empty ShownBox, so its later checks can still run.
  return shown.empty() ? ShownBox{} : shown.front();
}

void ClickAt(Win32Program& program, POINT screen) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT move = {};
  move.type = INPUT_MOUSE;
  // Absolute coordinates span 0 to 65535 across the primary screen. At a width of 1920, x = 960
  // becomes 960 * 65535 / 1919, rounded to 32785, and x = 1919 becomes 65535.
  move.mi.dx = MulDiv(screen.x, 65535, width - 1);
  move.mi.dy = MulDiv(screen.y, 65535, height - 1);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  INPUT down = move;
  down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  INPUT up = move;
  up.mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  Send({move});
  program.Pump(30);
  Send({down});
  program.Pump(30);
  Send({up});
  program.Pump(50);
}

void ClickOn(Win32Program& program, HWND control) {
  ASSERT_NE(control, nullptr);
  RECT place;
  GetWindowRect(control, &place);
  ClickAt(program, POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2});
}

void TypeText(Win32Program& program, std::string_view text) {
  for (wchar_t c : Widen(text)) {
    INPUT down = {};
    down.type = INPUT_KEYBOARD;
    // The UTF-16 unit travels in wScan with no virtual key, so Korean text needs no matching
    // keyboard layout or input method.
    down.ki.wScan = c;
    down.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    Send({down, up});
    program.Pump();
  }
  program.Pump(20);
}

void TypeOver(Win32Program& program, HWND box, std::string_view text) {
  ASSERT_NE(box, nullptr);
  SetFocus(box);
  program.Pump();
  // Home, then Shift+End selects the whole line; Delete removes it.
  PressKey(program, VK_HOME);
  PressKey(program, VK_END, true);
  PressKey(program, VK_DELETE);
  TypeText(program, text);
  // Catches lost or altered keystrokes here, before they show up as a wrong result later.
  EXPECT_EQ(TextOf(box), text);
}

void PressKey(Win32Program& program, WORD key, bool shift, bool control) {
  std::vector<INPUT> inputs;
  if (control) inputs.push_back(Key(VK_CONTROL, false));
  if (shift) inputs.push_back(Key(VK_SHIFT, false));
  inputs.push_back(Key(key, false));
  inputs.push_back(Key(key, true));
  // Modifiers come up in the reverse of the order they went down. All events go in one SendInput
  // call, so no other input falls between them.
  if (shift) inputs.push_back(Key(VK_SHIFT, true));
  if (control) inputs.push_back(Key(VK_CONTROL, true));
  Send(inputs);
  program.Pump(30);
}

void PressWithAlt(Win32Program& program, WORD key) {
  for (const INPUT& input : {Key(VK_MENU, false), Key(key, false), Key(key, true), Key(VK_MENU, true)}) {
    Send({input});
    program.Pump(30);
  }
}

std::string TextOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  // One more than the length, for the terminating null; the resize below cuts it off again.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return Narrow(text);
}

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return Narrow(name);
}

std::vector<std::string> ListLines(HWND list) {
  std::vector<std::string> lines;
  const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  // A failed count is LB_ERR, which is -1, so the loop does not run and the result is empty.
  for (LRESULT row = 0; row < count; ++row) {
    const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    std::wstring line(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(length));
    lines.push_back(Narrow(line));
  }
  return lines;
}

RECT PlaceOf(HWND control) {
  RECT place;
  GetWindowRect(control, &place);
  // Two points, the rectangle's corners, are converted in one call from screen to parent
  // coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

}  // namespace kodelcalc::testing

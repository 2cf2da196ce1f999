// What kodelcalc.exe does beyond the original: Enter computes, result lines
// are copied to the clipboard, and every window lies on its screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "expected_layouts.h"
#include "expected_messages.h"
#include "test_program.h"
#include "win32/text.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;
using Lines = std::vector<std::string>;

// The clipboard's Unicode text, or "(none)".
std::string ClipboardText() {
  if (!OpenClipboard(nullptr)) return "(closed)";
  std::string text = "(none)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Narrow(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::string& text) {
  const std::wstring wide = Widen(text);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
  wide.copy(copy, wide.size());
  copy[wide.size()] = L'\0';
  GlobalUnlock(memory);
  OpenClipboard(nullptr);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

class BeyondTheOriginalTest : public ::testing::Test {
 protected:
  Win32FormWindow* Open(std::string_view name) { return OpenFromMain(program_, name); }

  Win32Program program_;
};

TEST_F(BeyondTheOriginalTest, EnterInATextBoxComputesOnce) {
  ASSERT_NE(Open("koac"), nullptr);
  HWND list = program_.Control("koac", "List1");
  for (const char* box : {"Text1", "Text2"}) {
    SCOPED_TRACE(box);
    SetFocus(program_.Control("koac", box));
    program_.Pump();
    const std::size_t before = ListLines(list).size();
    EXPECT_TRUE(AnswerBoxes(program_, [&] { PressKey(program_, VK_RETURN); }).empty());
    EXPECT_EQ(ListLines(list).size(), before + 2);
  }
  // Not a default button: Enter on a button is its own press alone.
  SetFocus(program_.Control("koac", "Command1"));
  program_.Pump();
  EXPECT_EQ(SendMessageW(program_.Control("koac", "Command1"), WM_GETDLGCODE, 0, 0) &
                DLGC_DEFPUSHBUTTON,
            0);
}

TEST_F(BeyondTheOriginalTest, EnterThatClosesARefusalsBoxComputesNothingMore) {
  ASSERT_NE(Open("koac"), nullptr);
  TypeOver(program_, program_.Control("koac", "Text2"), "2억");
  // The box is answered with Enter, as a user answers it.
  std::vector<ShownBox> shown = AnswerBoxes(program_, [&] { PressKey(program_, VK_RETURN); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, expected::kDamageNotNumber.text);
  EXPECT_TRUE(ListLines(program_.Control("koac", "List1")).empty());
  EXPECT_EQ(GetFocus(), program_.Control("koac", "Text2"));
}

TEST_F(BeyondTheOriginalTest, EnterInAClosedListComputesAndInAnOpenedOnePicks) {
  ASSERT_NE(Open("kosu"), nullptr);
  HWND level = program_.Control("kosu", "Combo1");
  HWND list = program_.Control("kosu", "List1");
  SetFocus(level);
  program_.Pump();
  // Closed: computes.
  ShownBox box = OnlyBox(program_, [&] { PressKey(program_, VK_RETURN); });
  EXPECT_EQ(box.text, expected::kNoLevel.text);
  // Opened: picks the highlighted entry, computes nothing.
  PressKey(program_, VK_F4);
  ASSERT_TRUE(program_.PumpUntil([&] { return SendMessageW(level, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
  PressKey(program_, VK_DOWN);
  EXPECT_TRUE(AnswerBoxes(program_, [&] { PressKey(program_, VK_RETURN); }).empty());
  EXPECT_EQ(TextOf(level), "왕초보");
  EXPECT_TRUE(ListLines(list).empty());
  // Closed again: computes with the pick.
  EXPECT_TRUE(AnswerBoxes(program_, [&] { PressKey(program_, VK_RETURN); }).empty());
  EXPECT_EQ(ListLines(list), (Lines{"강화성공율 : 35% + 강화성공율 수치",
                                    "내구도감소율(실패시) : 95% - 패널티감소 수치"}));
}

TEST_F(BeyondTheOriginalTest, SelectedLinesAreCopiedWithCtrlC) {
  ASSERT_NE(Open("koti"), nullptr);
  HWND compute = program_.Control("koti", "Command1");
  HWND list = program_.Control("koti", "List1");
  SendMessageW(compute, BM_CLICK, 0, 0);
  program_.Pump();
  TypeOver(program_, program_.Control("koti", "Text2"), "40");
  SendMessageW(compute, BM_CLICK, 0, 0);
  program_.Pump();
  const Lines lines = ListLines(list);
  ASSERT_EQ(lines.size(), 4u);

  // Nothing selected: Ctrl+C leaves the clipboard as it was.
  SetClipboardText("before");
  SetFocus(list);
  program_.Pump();
  PressKey(program_, 'C', false, true);
  EXPECT_EQ(ClipboardText(), "before");

  // A click on a line, then Shift+Up twice: the lines between, in list
  // order.
  RECT item;
  SendMessageW(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item));
  POINT at{item.left + 5, (item.top + item.bottom) / 2};
  ClientToScreen(list, &at);
  ClickAt(program_, at);
  PressKey(program_, VK_UP, true);
  PressKey(program_, VK_UP, true);
  PressKey(program_, 'C', false, true);
  EXPECT_EQ(ClipboardText(), lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3]);
  EXPECT_EQ(ListLines(list), lines);  // never reordered nor removed
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);

  PressKey(program_, 'A', false, true);
  PressKey(program_, 'C', false, true);
  EXPECT_EQ(ClipboardText(), lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3]);
}

// The popup menu on the screen: its items' captions and whether each is
// greyed; it is closed with Esc once read.
struct ShownMenu {
  std::vector<std::string> captions;
  std::vector<bool> greyed;
  bool leftOpen = false;  // the keys typed into it did not close it
};

ShownMenu* currentMenu = nullptr;
const char* menuKeys = nullptr;  // typed into the menu once read
UINT_PTR menuGuard = 0;          // ends a menu that the keys left open

void CALLBACK EndLeftoverMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  menuGuard = 0;
  if (currentMenu != nullptr) currentMenu->leftOpen = true;
  EndMenu();
}

BOOL CALLBACK FindMenu(HWND window, LPARAM found) {
  if (ClassOf(window) == "#32768" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK ReadMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND popup = nullptr;
  EnumWindows(FindMenu, reinterpret_cast<LPARAM>(&popup));
  if (popup == nullptr || currentMenu == nullptr) return;
  KillTimer(nullptr, timer);
  auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t caption[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), caption, 64, MF_BYPOSITION);
    currentMenu->captions.push_back(Narrow(caption));
    currentMenu->greyed.push_back((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) &
                                   (MF_GRAYED | MF_DISABLED)) != 0);
  }
  for (const char* key = menuKeys; key != nullptr && *key != '\0'; ++key) {
    INPUT down = {};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = static_cast<WORD>(*key);
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    INPUT keys[] = {down, up};
    SendInput(2, keys, sizeof(INPUT));
  }
  menuGuard = SetTimer(nullptr, 0, 2000, EndLeftoverMenu);
}

ShownMenu OpenMenu(Win32Program& program, const std::function<void()>& open, const char* keys) {
  ShownMenu shown;
  currentMenu = &shown;
  menuKeys = keys;
  SetTimer(nullptr, 0, 50, ReadMenu);
  open();
  program.Pump(200);
  if (menuGuard != 0) KillTimer(nullptr, menuGuard);
  menuGuard = 0;
  currentMenu = nullptr;
  return shown;
}

TEST_F(BeyondTheOriginalTest, TheListsContextMenuCopiesFromTheMouseAndTheKeys) {
  ASSERT_NE(Open("koac"), nullptr);
  HWND list = program_.Control("koac", "List1");
  SendMessageW(program_.Control("koac", "Command1"), BM_CLICK, 0, 0);
  program_.Pump();
  SetClipboardText("before");
  SetFocus(list);
  program_.Pump();

  // Shift+F10 with nothing selected: "복사" greyed; Esc closes it.
  const char escape[] = {static_cast<char>(VK_ESCAPE), '\0'};
  ShownMenu menu = OpenMenu(program_, [&] { PressKey(program_, VK_F10, true); }, escape);
  // Beside "복사", the key that copies in the list too; Ctrl+A only selects.
  EXPECT_EQ(menu.captions, (Lines{"복사(&C)\tCtrl+C", "모두 복사(&A)"}));
  EXPECT_EQ(menu.greyed, (std::vector<bool>{true, false}));
  EXPECT_EQ(ClipboardText(), "before");

  // The menu key, then A, the access key of "모두 복사".
  menu = OpenMenu(program_, [&] { PressKey(program_, VK_APPS); }, "A");
  EXPECT_EQ(menu.captions.size(), 2u);
  EXPECT_EQ(ClipboardText(), "데미지 감소율 : 72.4375%\r\n실제 데미지 : 275,625");

  // A right click with the second line selected, then C: "복사".
  SendMessageW(list, LB_SETSEL, FALSE, -1);
  SendMessageW(list, LB_SETSEL, TRUE, 1);
  RECT place;
  GetWindowRect(list, &place);
  menu = OpenMenu(program_, [&] {
    POINT at{place.left + 20, place.top + 5};
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
      input.type = INPUT_MOUSE;
      input.mi.dx = MulDiv(at.x, 65535, width - 1);
      input.mi.dy = MulDiv(at.y, 65535, height - 1);
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_RIGHTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, inputs, sizeof(INPUT));
  }, "C");
  EXPECT_EQ(menu.greyed, (std::vector<bool>{false, false}));
  EXPECT_EQ(ClipboardText(), "실제 데미지 : 275,625");
}

// The access key of an item: the letter after its "&", in upper case.
char AccessKey(const std::string& caption) {
  const auto at = caption.find('&');
  if (at == std::string::npos || at + 1 >= caption.size()) return '\0';
  const char key = caption[at + 1];
  return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
}

TEST_F(BeyondTheOriginalTest, AltSpaceThenTKeepsTheWindowOnTop) {
  Win32FormWindow* window = Open("koac");
  ASSERT_NE(window, nullptr);
  HWND handle = window->Handle();
  const auto onTop = [&] { return (GetWindowLongW(handle, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  const auto altSpace = [&] {
    SetForegroundWindow(handle);
    program_.Pump();
    INPUT keys[4] = {};
    for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_MENU;
    keys[1].ki.wVk = VK_SPACE;
    keys[2].ki.wVk = VK_SPACE;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_MENU;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, keys, sizeof(INPUT));
  };

  ShownMenu menu = OpenMenu(program_, altSpace, "T");
  ASSERT_FALSE(menu.captions.empty());
  EXPECT_EQ(menu.captions.back(), "항상 위에 표시(&T)");
  // No item of the system's own answers to T.
  for (std::size_t i = 0; i + 1 < menu.captions.size(); ++i) {
    EXPECT_NE(AccessKey(menu.captions[i]), 'T') << menu.captions[i];
  }
  EXPECT_FALSE(menu.leftOpen);
  EXPECT_TRUE(onTop());

  menu = OpenMenu(program_, altSpace, "T");
  EXPECT_FALSE(menu.leftOpen);
  EXPECT_FALSE(onTop());
}

// Holds on any screen; the test command also runs it on a 640 x 480 one,
// where the main window's fixed place would put most of it off the bottom.
TEST(SmallScreen, EveryWindowLiesInsideTheScreensWorkArea) {
  Win32Program program;
  for (const ExpectedWindow& expected : ExpectedWindows()) {
    SCOPED_TRACE(expected.name);
    if (!expected.openedBy.empty()) {
      SendMessageW(program.Control("Kocalc", expected.openedBy), BM_CLICK, 0, 0);
      program.Pump();
    }
    Win32FormWindow* window = program.Window(expected.name);
    ASSERT_NE(window, nullptr);
    RECT frame;
    GetWindowRect(window->Handle(), &frame);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
  }
}

}  // namespace
}  // namespace kodelcalc

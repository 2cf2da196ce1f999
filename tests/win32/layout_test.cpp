// Every window of kodelcalc.exe against the layout the user must see: its
// frame and client size at the window's dots per inch, each control's
// class, style, place, text and the label just before it in z-order, the
// tab order and the first focus, and where each window opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "expected_layouts.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// What a control must be on Windows: its window class and the style bits
// that make it that kind of control.
struct NativeKind {
  const char* windowClass;
  LONG style;  // all of these bits
  LONG mask;   // within this part of the style
};

NativeKind KindOf(const Control& control) {
  switch (control.kind) {
    case ControlKind::Label:
      return {"Static", SS_LEFT, SS_TYPEMASK};
    case ControlKind::LinkLabel:
      return {"KodelcalcLink", WS_TABSTOP, WS_TABSTOP};
    case ControlKind::TextBox:
      return {"Edit", ES_AUTOHSCROLL, ES_AUTOHSCROLL | ES_MULTILINE};
    case ControlKind::Button:
      return {"Button", BS_PUSHBUTTON | WS_TABSTOP, BS_TYPEMASK | WS_TABSTOP};
    case ControlKind::ListBox:
      // Its scroll bars come and go with its lines.
      return {"ListBox", LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL,
              LBS_SORT | LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL | LBS_MULTIPLESEL};
    case ControlKind::ComboBox:
      return {"ComboBox", CBS_DROPDOWN, CBS_DROPDOWN | CBS_DROPDOWNLIST | CBS_SORT};
    case ControlKind::Frame:
      return {"Button", BS_GROUPBOX, BS_TYPEMASK};
    case ControlKind::OptionButton:
      return {"Button", BS_AUTORADIOBUTTON, BS_TYPEMASK};
    case ControlKind::Picture:
      return {"Static", SS_OWNERDRAW, SS_TYPEMASK};
  }
  return {"", 0, 0};
}

// Pixels at `dpi` of a length given in pixels at 96 dpi, as the window
// rounds its twips: within one pixel of the plain scaling.
void ExpectScaled(LONG actual, int at96, UINT dpi, const char* what) {
  const double scaled = at96 * static_cast<double>(dpi) / 96.0;
  EXPECT_LE(std::abs(static_cast<double>(actual) - scaled), 1.0)
      << what << " is " << actual << ", " << at96 << " at 96 dpi";
}

class LayoutTest : public ::testing::Test {
 protected:
  Win32FormWindow* OpenWindow(const ExpectedWindow& expected) {
    return OpenExpected(program_, expected);
  }
  void CloseWindow(const ExpectedWindow& expected) { CloseExpected(program_, expected); }

  Win32Program program_;
};

TEST_F(LayoutTest, EveryWindowShowsItsControlsInTheirPlaces) {
  for (const ExpectedWindow& expected : ExpectedWindows()) {
    SCOPED_TRACE(expected.name);
    Win32FormWindow* window = OpenWindow(expected);
    ASSERT_NE(window, nullptr);
    HWND handle = window->Handle();
    const UINT dpi = GetDpiForWindow(handle);
    EXPECT_EQ(window->Dpi(), dpi);
    // The dots per inch the run was set up with.
    if (const char* setUp = std::getenv("KODELCALC_WINE_DPI")) {
      EXPECT_EQ(dpi, static_cast<UINT>(std::atoi(setUp)));
    }
    EXPECT_EQ(TextOf(handle), expected.title);
    const LONG style = GetWindowLongW(handle, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_NE(GetWindowLongW(handle, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    EXPECT_EQ(GetWindow(handle, GW_OWNER), nullptr);
    RECT client;
    GetClientRect(handle, &client);
    ExpectScaled(client.right, expected.width, dpi, "the client width");
    ExpectScaled(client.bottom, expected.height, dpi, "the client height");

    const FormDescription& description = window->form().Description();
    for (const ExpectedControl& control : expected.controls) {
      SCOPED_TRACE(control.name);
      HWND child = window->ControlHandle(control.name);
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(GetParent(child), handle);
      EXPECT_EQ(GetDlgCtrlID(child), window->ControlId(control.name));
      const NativeKind kind = KindOf(*FindControl(description, control.name));
      EXPECT_EQ(ClassOf(child), kind.windowClass);
      EXPECT_EQ(GetWindowLongW(child, GWL_STYLE) & kind.mask, kind.style);
      RECT place = PlaceOf(child);
      if (ClassOf(child) == "ComboBox") {
        // Closed, its window is its selection field.
        RECT closed;
        GetWindowRect(child, &closed);
        place.bottom = place.top + (closed.bottom - closed.top);
      }
      // An option button's place is given relative to its frame, the one
      // its description names.
      int left = control.pixels.left;
      int top = control.pixels.top;
      if (const Control& described = *FindControl(description, control.name);
          !described.frame.empty()) {
        const ExpectedControl* frame = nullptr;
        for (const ExpectedControl& other : expected.controls) {
          if (other.name == described.frame) frame = &other;
        }
        ASSERT_NE(frame, nullptr) << "no frame " << described.frame;
        left += frame->pixels.left;
        top += frame->pixels.top;
      }
      ExpectScaled(place.left, left, dpi, "left");
      ExpectScaled(place.right - place.left, control.pixels.width, dpi, "width");
      // A box too low for its text in this font has grown round its place
      // (TextFitTest checks by how much); any other is the table's.
      const LONG height = MulDiv(control.pixels.height, static_cast<int>(dpi), 96);
      if (place.bottom - place.top > height + 1) {
        EXPECT_LE(place.top, MulDiv(top, static_cast<int>(dpi), 96) + 1);
        EXPECT_GE(place.bottom, MulDiv(top + control.pixels.height, static_cast<int>(dpi), 96) - 1);
      } else {
        ExpectScaled(place.top, top, dpi, "top");
        ExpectScaled(place.bottom - place.top, control.pixels.height, dpi, "height");
      }
      if (control.text != nullptr) {
        EXPECT_EQ(TextOf(child), control.text);
      }
      if (!control.namedBy.empty()) {
        // Screen readers name an input by the label just before it.
        EXPECT_EQ(GetWindow(child, GW_HWNDPREV), window->ControlHandle(control.namedBy));
      }
    }
    CloseWindow(expected);
  }
}

TEST_F(LayoutTest, FocusStartsOnTheFirstTabStopAndTabFollowsEachForm) {
  for (const ExpectedWindow& expected : ExpectedWindows()) {
    SCOPED_TRACE(expected.name);
    Win32FormWindow* window = OpenWindow(expected);
    ASSERT_NE(window, nullptr);
    auto nameOf = [&](HWND control) -> std::string_view {
      for (const ExpectedControl& c : expected.controls) {
        if (window->ControlHandle(c.name) == control) return c.name;
      }
      // The text field inside a drop-down list is the list's.
      for (const ExpectedControl& c : expected.controls) {
        if (IsChild(window->ControlHandle(c.name), control)) return c.name;
      }
      return "(none)";
    };
    std::vector<std::string_view> focus{nameOf(GetFocus())};
    HWND control = window->ControlHandle(focus.front());
    while (focus.size() < expected.focus.size()) {
      control = GetNextDlgTabItem(window->Handle(), control, FALSE);
      focus.push_back(nameOf(control));
    }
    EXPECT_EQ(focus, expected.focus);
    // Tab itself moves the focus there.
    if (expected.focus.size() > 1) {
      PressKey(program_, VK_TAB);
      EXPECT_EQ(nameOf(GetFocus()), expected.focus[1]);
    }
    CloseWindow(expected);
  }
}

TEST_F(LayoutTest, AChangeOfDotsPerInchLaysTheWindowOutAgain) {
  const ExpectedWindow& expected = ExpectedWindowNamed("koac");
  Win32FormWindow* window = OpenWindow(expected);
  ASSERT_NE(window, nullptr);
  const UINT before = window->Dpi();
  for (const UINT dpi : {144u, before}) {
    SCOPED_TRACE(dpi);
    RECT place;
    GetWindowRect(window->Handle(), &place);
    // What Windows sends when the window moves to a screen of another scale.
    SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&place));
    program_.Pump();
    EXPECT_EQ(window->Dpi(), dpi);
    RECT client;
    GetClientRect(window->Handle(), &client);
    ExpectScaled(client.right, expected.width, dpi, "the client width");
    ExpectScaled(client.bottom, expected.height, dpi, "the client height");
    for (const ExpectedControl& control : expected.controls) {
      SCOPED_TRACE(control.name);
      const RECT child = PlaceOf(window->ControlHandle(control.name));
      ExpectScaled(child.left, control.pixels.left, dpi, "left");
      ExpectScaled(child.right - child.left, control.pixels.width, dpi, "width");
      LOGFONTW font = {};
      GetObjectW(reinterpret_cast<HFONT>(
                     SendMessageW(window->ControlHandle(control.name), WM_GETFONT, 0, 0)),
                 sizeof font, &font);
      EXPECT_EQ(-font.lfHeight, MulDiv(9, static_cast<int>(dpi), 72));
    }
  }
}

TEST_F(LayoutTest, WindowsOpenAtTheirPlacements) {
  const Win32FormWindow* main = program_.Window("Kocalc");
  ASSERT_NE(main, nullptr);
  POINT origin{0, 0};
  ClientToScreen(main->Handle(), &origin);
  ExpectScaled(origin.x, 292, main->Dpi(), "the main window's client left");
  ExpectScaled(origin.y, 404, main->Dpi(), "the main window's client top");

  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  for (const ExpectedWindow& expected : ExpectedWindows()) {
    if (expected.openedBy.empty() || expected.name == "kocl") continue;
    SCOPED_TRACE(expected.name);
    Win32FormWindow* window = OpenWindow(expected);
    ASSERT_NE(window, nullptr);
    RECT place;
    GetWindowRect(window->Handle(), &place);
    EXPECT_LE(std::abs((place.left + place.right) - (work.left + work.right)), 2);
    EXPECT_LE(std::abs((place.top + place.bottom) - (work.top + work.bottom)), 2);
    // Brought forward again, it keeps where the user moved it.
    SetWindowPos(window->Handle(), nullptr, place.left + 20, place.top + 10, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    ClickOn(program_, program_.Control("Kocalc", expected.openedBy));
    RECT moved;
    GetWindowRect(window->Handle(), &moved);
    EXPECT_EQ(moved.left, place.left + 20);
    EXPECT_EQ(moved.top, place.top + 10);
    EXPECT_EQ(program_.Window(expected.name), window);
    EXPECT_EQ(GetForegroundWindow(), window->Handle());
    CloseWindow(expected);
  }
}

}  // namespace
}  // namespace kodelcalc

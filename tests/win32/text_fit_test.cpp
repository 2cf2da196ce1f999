// Every text of kodelcalc.exe whole, in the user-interface font and at the
// dots per inch the run was set up with (the runs cover three Korean fonts
// of different metrics at 96, 120, 144 and 192 dpi): for every control of
// every window, its text, broken into lines as the control breaks it and
// measured with DrawTextW in the control's font, lies inside what the
// control shows it in; no two texts overlap; and a box that is taller than
// its table says is no taller than its text needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "expected_layouts.h"
#include "win32/controls.h"
#include "win32/text.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// A control's text as the user sees it, in the window's client coordinates.
struct ShownText {
  std::string_view name;
  RECT text;   // what its lines cover
  RECT shown;  // where the control shows text
};

// `rect` of `control`'s client area in `window`'s.
RECT InWindow(HWND control, HWND window, RECT rect) {
  MapWindowPoints(control, window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

LONG Width(const RECT& rect) { return rect.right - rect.left; }
LONG Height(const RECT& rect) { return rect.bottom - rect.top; }

// The size DrawTextW gives `lines`, one below the other, in `control`'s font.
SIZE Extent(HWND control, const std::vector<std::string>& lines) {
  std::wstring text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += L"\n";
    text += Widen(line);
  }
  HDC dc = GetDC(control);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT box{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
            DT_CALCRECT | DT_LEFT | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return SIZE{box.right, box.bottom};
}

// Lines that are `text` broken at blanks only: each is a run of `text`'s
// words, in order, and between two of them `text` has only blanks; and no
// line but the first starts with a mark that closes the words before it,
// as a colon alone on a line would.
::testing::AssertionResult BrokenAtBlanksOnly(std::string_view text,
                                              const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const std::string& line : lines) {
    if (at > 0 && !line.empty() && std::string_view(":;,.!?)]}").find(line[0]) != std::string_view::npos) {
      return ::testing::AssertionFailure() << "\"" << line << "\" starts a line of \"" << text << "\"";
    }
    while (at < text.size() && text[at] == ' ') ++at;
    if (line.empty() || text.substr(at, line.size()) != line ||
        (at + line.size() < text.size() && text[at + line.size()] != ' ')) {
      return ::testing::AssertionFailure() << "\"" << line << "\" breaks \"" << text << "\"";
    }
    at += line.size();
  }
  while (at < text.size() && text[at] == ' ') ++at;
  if (at != text.size()) return ::testing::AssertionFailure() << "lines lose " << text.substr(at);
  return ::testing::AssertionSuccess();
}

// A text of `size` at the top left corner of `shown`, or centred in it.
RECT TopLeft(const RECT& shown, SIZE size) {
  return RECT{shown.left, shown.top, shown.left + size.cx, shown.top + size.cy};
}
RECT MiddleLeft(const RECT& shown, SIZE size) {
  const LONG top = shown.top + (Height(shown) - size.cy) / 2;
  return RECT{shown.left, top, shown.left + size.cx, top + size.cy};
}
RECT Centred(const RECT& shown, SIZE size) {
  const LONG left = shown.left + (Width(shown) - size.cx) / 2;
  const LONG top = shown.top + (Height(shown) - size.cy) / 2;
  return RECT{left, top, left + size.cx, top + size.cy};
}

std::string Text(const RECT& rect) {
  return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
         std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + "}";
}

class TextFitTest : public ::testing::Test {
 protected:
  // What `control` of `window` shows, and checks of how it breaks its lines.
  static std::optional<ShownText> TextOfControl(const Win32FormWindow& window,
                                                const Control& control) {
    HWND child = window.ControlHandle(control.name);
    HWND form = window.Handle();
    RECT client;
    GetClientRect(child, &client);
    const std::string text = TextOf(child);
    switch (control.kind) {
      case ControlKind::Label:
      case ControlKind::LinkLabel: {
        const std::vector<std::string> lines = LabelLines(child);
        EXPECT_TRUE(BrokenAtBlanksOnly(text, lines));
        const RECT shown = InWindow(child, form, client);
        return ShownText{control.name, TopLeft(shown, Extent(child, lines)), shown};
      }
      case ControlKind::Button: {
        const std::vector<std::string> lines = CaptionLines(child);
        EXPECT_TRUE(BrokenAtBlanksOnly(text, lines));
        const RECT shown = InWindow(child, form, CaptionArea(child));
        return ShownText{control.name, Centred(shown, Extent(child, lines)), shown};
      }
      case ControlKind::TextBox: {
        RECT format;
        SendMessageW(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        const RECT shown = InWindow(child, form, format);
        return ShownText{control.name, TopLeft(shown, Extent(child, {text})), shown};
      }
      case ControlKind::ComboBox: {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        EXPECT_TRUE(GetComboBoxInfo(child, &info));
        RECT field;
        GetClientRect(info.hwndItem, &field);
        const RECT shown = InWindow(info.hwndItem, form, field);
        return ShownText{control.name, TopLeft(shown, Extent(child, {text})), shown};
      }
      case ControlKind::OptionButton: {
        // Beside its circle.
        RECT shown = InWindow(child, form, client);
        shown.left += GetSystemMetricsForDpi(SM_CXMENUCHECK, window.Dpi());
        return ShownText{control.name, MiddleLeft(shown, Extent(child, {text})), shown};
      }
      case ControlKind::Frame: {
        // Its caption on its top edge, a little in from its left corner:
        // taken from the corner on, so that nothing comes near.
        const RECT shown = InWindow(child, form, client);
        const SIZE size = Extent(child, {text});
        const LONG indent = MulDiv(12, static_cast<int>(window.Dpi()), 96);
        return ShownText{control.name,
                         RECT{shown.left, shown.top, shown.left + indent + size.cx,
                              shown.top + size.cy},
                         shown};
      }
      case ControlKind::ListBox: {
        // The lines it is given later are each one row of its font.
        const SIZE line = Extent(child, {"가"});
        EXPECT_GE(SendMessageW(child, LB_GETITEMHEIGHT, 0, 0), line.cy);
        return std::nullopt;
      }
      case ControlKind::Picture:
        return std::nullopt;
    }
    return std::nullopt;
  }

  Win32Program program_;
};

// What tells a font from another, whatever language it is named in: the
// size of its data and its metrics.
struct FontIdentity {
  DWORD dataSize = 0;
  LONG height = 0;
  LONG ascent = 0;
  LONG averageWidth = 0;

  friend bool operator==(const FontIdentity&, const FontIdentity&) = default;
};

FontIdentity IdentityOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  const FontIdentity identity{GetFontData(dc, 0, 0, nullptr, 0), metrics.tmHeight,
                              metrics.tmAscent, metrics.tmAveCharWidth};
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return identity;
}

void PrintTo(const FontIdentity& font, std::ostream* os) {
  *os << font.dataSize << " bytes, " << font.height << " high, " << font.ascent << " above, "
      << font.averageWidth << " wide";
}

TEST_F(TextFitTest, TheRunHasTheFontAndTheDotsPerInchItWasSetUpWith) {
  HWND button = program_.Control("Kocalc", "kocalcac");
  const auto shown = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
  if (const char* font = std::getenv("KODELCALC_WINE_UI_FONT")) {
    LOGFONTW asked = {};
    GetObjectW(shown, sizeof asked, &asked);
    lstrcpynW(asked.lfFaceName, Widen(font).c_str(), LF_FACESIZE);
    HFONT named = CreateFontIndirectW(&asked);
    EXPECT_EQ(IdentityOf(shown), IdentityOf(named)) << "not " << font;
    DeleteObject(named);
  }
  if (const char* dpi = std::getenv("KODELCALC_WINE_DPI")) {
    EXPECT_EQ(program_.Window("Kocalc")->Dpi(), static_cast<UINT>(std::atoi(dpi)));
  }
}

TEST_F(TextFitTest, EveryTextLiesWholeInWhatItsControlShowsAndOverlapsNoOther) {
  for (const ExpectedWindow& expected : ExpectedWindows()) {
    SCOPED_TRACE(expected.name);
    Win32FormWindow* window = OpenExpected(program_, expected);
    ASSERT_NE(window, nullptr);
    const UINT dpi = window->Dpi();
    RECT client;
    GetClientRect(window->Handle(), &client);
    EXPECT_GE(client.bottom, MulDiv(expected.height, static_cast<int>(dpi), 96) - 1);
    std::vector<ShownText> texts;
    for (const Control& control : window->form().Description().controls) {
      SCOPED_TRACE(control.name);
      HWND child = window->ControlHandle(control.name);
      ASSERT_NE(child, nullptr);
      LOGFONTW font = {};
      GetObjectW(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)), sizeof font,
                 &font);
      EXPECT_EQ(-font.lfHeight, MulDiv(9, static_cast<int>(dpi), 72));
      RECT place = PlaceOf(child);
      if (control.kind == ControlKind::ComboBox) {
        RECT closed;
        GetWindowRect(child, &closed);
        place.bottom = place.top + Height(closed);
      }
      RECT inside;
      EXPECT_TRUE(IntersectRect(&inside, &place, &client) && EqualRect(&inside, &place))
          << Text(place) << " is not inside the client area " << Text(client);

      const std::optional<ShownText> shown = TextOfControl(*window, control);
      if (!shown) continue;
      EXPECT_LE(Width(shown->text), Width(shown->shown))
          << Text(shown->text) << " is wider than " << Text(shown->shown);
      EXPECT_LE(Height(shown->text), Height(shown->shown))
          << Text(shown->text) << " is taller than " << Text(shown->shown);
      // Grown for its text, by no more than it needs.
      const LONG tableHeight = MulDiv(control.twips.height, static_cast<int>(dpi), 1440);
      if (control.kind != ControlKind::Frame && Height(place) > tableHeight + 1) {
        EXPECT_EQ(Height(shown->text), Height(shown->shown)) << "grown to " << Height(place);
      }
      texts.push_back(*shown);
    }
    for (std::size_t a = 0; a < texts.size(); ++a) {
      for (std::size_t b = a + 1; b < texts.size(); ++b) {
        RECT both;
        EXPECT_FALSE(IntersectRect(&both, &texts[a].text, &texts[b].text))
            << texts[a].name << " " << Text(texts[a].text) << " overlaps " << texts[b].name
            << " " << Text(texts[b].text);
      }
    }
    CloseExpected(program_, expected);
  }
}

}  // namespace
}  // namespace kodelcalc

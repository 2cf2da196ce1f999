/*
 * Works out the room each control's text takes, in pixels, with the window's font selected into
 * one memory device context for the measurer's whole life. Measure picks the text, its insets and
 * its line count by the kind of control. FitTextBoxMargins changes a text box instead of
 * describing it, so it has to come before Measure, which reads the left margin as it then stands.
 */
#include "win32/text_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "win32/controls.h"
#include "win32/text.h"

namespace kodelcalc {
namespace {

// The room between the window's edges and `area`, given in its client
// coordinates.
Insets InsetsOf(HWND control, RECT area) {
  // Both corners go to screen coordinates, in which GetWindowRect answers: a window from x 100 to
  // 175 with an area from 102 to 173 has 2 pixels on either side.
  MapWindowPoints(control, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
  RECT window;
  GetWindowRect(control, &window);
  return Insets{area.left - window.left, area.top - window.top, window.right - area.right,
                window.bottom - area.bottom};
}

}  // namespace

// The font stays the caller's and must outlive the measurer, which keeps it selected.
TextMeasurer::TextMeasurer(HFONT font, UINT dpi)
    : dc_(CreateCompatibleDC(nullptr)), oldFont_(SelectObject(dc_, font)), font_(font), dpi_(dpi) {
  GetTextMetricsW(dc_, &metrics_);
}

TextMeasurer::~TextMeasurer() {
  // The old font goes back first, so that the caller's font is selected nowhere when its owner
  // deletes it.
  SelectObject(dc_, oldFont_);
  DeleteDC(dc_);
}

int TextMeasurer::Width(std::string_view text) const {
  const std::wstring line = Widen(text);
  SIZE size = {};
  GetTextExtentPoint32W(dc_, line.c_str(), static_cast<int>(line.size()), &size);
  return static_cast<int>(size.cx);
}

MeasuredControl TextMeasurer::OneLine(std::string_view text, const PixelRect& box,
                                      Insets insets, TextAlignment alignment) const {
  return MeasuredControl{box, insets, Width(text), static_cast<int>(metrics_.tmHeight), 1,
                         alignment};
}

void TextMeasurer::FitTextBoxMargins(HWND box) {
  RECT format;
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const int over = Width(Narrow(WindowText(box))) - (format.right - format.left);
  if (over <= 0) return;
  const LRESULT margins = SendMessageW(box, EM_GETMARGINS, 0, 0);
  int left = LOWORD(margins);
  int right = HIWORD(margins);
  // Half of the excess, rounded up, comes off the right margin and the rest off the left: 3 pixels
  // too many with margins of 3 and 3 leave 2 on the left and 1 on the right. Where the right has
  // less to give, the left gives more, and neither drops below 0.
  const int fromRight = std::min(right, (over + 1) / 2);
  right -= fromRight;
  left = std::max(0, left - (over - fromRight));
  SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
}

MeasuredControl TextMeasurer::Measure(HWND window, const Control& control, const PixelRect& box) {
  // Lines one font line apart, as wide as the widest.
  auto lines = [&](const std::vector<std::string>& texts, Insets insets, TextAlignment alignment) {
    int widest = 0;
    for (const std::string& text : texts) widest = std::max(widest, Width(text));
    const auto count = static_cast<int>(texts.size());
    return MeasuredControl{box, insets, widest, static_cast<int>(metrics_.tmHeight) * count, count,
                           alignment};
  };
  switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::LinkLabel:
      return lines(LabelLines(dc_, control.text, box.width), {}, TextAlignment::TopLeft);
    case ControlKind::Button: {
      // Taken from the first button measured and reused for later ones; the caption's lines get
      // only the width left between them.
      if (!buttonInsets_) buttonInsets_ = InsetsOf(window, CaptionArea(window));
      const Insets& insets = *buttonInsets_;
      return lines(CaptionLines(control.text, font_, box.width - insets.left - insets.right),
                   insets, TextAlignment::Centre);
    }
    case ControlKind::TextBox: {
      // The line starts after the border and the left margin.
      RECT client;
      GetClientRect(window, &client);
      Insets insets = InsetsOf(window, client);
      insets.left += LOWORD(SendMessageW(window, EM_GETMARGINS, 0, 0));
      return OneLine(Narrow(WindowText(window)), box, insets, TextAlignment::TopLeft);
    }
    case ControlKind::ComboBox: {
      // Its text field, inside the border and beside the arrow.
      COMBOBOXINFO info = {};
      // GetComboBoxInfo fails unless the size is set first.
      info.cbSize = sizeof info;
      GetComboBoxInfo(window, &info);
      return OneLine(Narrow(WindowText(window)), box, InsetsOf(window, info.rcItem),
                     TextAlignment::TopLeft);
    }
    case ControlKind::OptionButton: {
      // The caption follows the circle and a gap of half a character.
      const int circle = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi_) + metrics_.tmAveCharWidth / 2;
      return OneLine(control.text, box, Insets{circle, 0, 0, 0}, TextAlignment::MiddleLeft);
    }
    // The indent grows with the dots per inch: 8 pixels at 96, 12 at 144.
    case ControlKind::Frame:
      // The caption on the frame's top edge, in from its left corner.
      return OneLine(control.text, box, Insets{MulDiv(8, static_cast<int>(dpi_), 96), 0, 0, 0},
                     TextAlignment::TopLeft);
    case ControlKind::ListBox:
    case ControlKind::Picture:
      break;
  }
  return MeasuredControl{box, {}, 0, 0, 0, TextAlignment::TopLeft};
}

}  // namespace kodelcalc

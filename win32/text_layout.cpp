#include "win32/text_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "win32/controls.h"
#include "win32/text.h"

namespace kodelcalc {
namespace {

struct Extent {
  int width = 0;   // of the widest line
  int height = 0;  // of all lines, one line of the font each
  TEXTMETRICW metrics = {};
};

Extent ExtentOf(HWND control, const std::vector<std::string>& lines) {
  HDC dc = GetDC(control);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  Extent extent;
  GetTextMetricsW(dc, &extent.metrics);
  for (const std::string& text : lines) {
    const std::wstring line = Widen(text);
    RECT box{0, 0, 0, 0};
    DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &box,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    extent.width = std::max(extent.width, static_cast<int>(box.right));
  }
  extent.height = extent.metrics.tmHeight * static_cast<int>(lines.size());
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return extent;
}

// The room between the window's edges and `area`, given in its client
// coordinates.
Insets InsetsOf(HWND control, RECT area) {
  MapWindowPoints(control, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
  RECT window;
  GetWindowRect(control, &window);
  return Insets{area.left - window.left, area.top - window.top, window.right - area.right,
                window.bottom - area.bottom};
}

MeasuredControl OneLine(HWND control, const PixelRect& box, Insets insets,
                        TextAlignment alignment) {
  const Extent extent = ExtentOf(control, {Narrow(WindowText(control))});
  return MeasuredControl{box, insets, extent.width, extent.height, 1, alignment};
}

}  // namespace

void FitTextBoxMargins(HWND box) {
  RECT format;
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const int over = ExtentOf(box, {Narrow(WindowText(box))}).width - (format.right - format.left);
  if (over <= 0) return;
  const LRESULT margins = SendMessageW(box, EM_GETMARGINS, 0, 0);
  int left = LOWORD(margins);
  int right = HIWORD(margins);
  const int fromRight = std::min(right, (over + 1) / 2);
  right -= fromRight;
  left = std::max(0, left - (over - fromRight));
  SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
}

MeasuredControl MeasureText(HWND control, ControlKind kind, const PixelRect& box, UINT dpi) {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::LinkLabel: {
      const std::vector<std::string> lines = LabelLines(control);
      const Extent extent = ExtentOf(control, lines);
      return MeasuredControl{box, {}, extent.width, extent.height,
                             static_cast<int>(lines.size()), TextAlignment::TopLeft};
    }
    case ControlKind::Button: {
      const std::vector<std::string> lines = CaptionLines(control);
      const Extent extent = ExtentOf(control, lines);
      return MeasuredControl{box, InsetsOf(control, CaptionArea(control)), extent.width,
                             extent.height, static_cast<int>(lines.size()),
                             TextAlignment::Centre};
    }
    case ControlKind::TextBox: {
      // The line starts after the border and the left margin.
      RECT client;
      GetClientRect(control, &client);
      Insets insets = InsetsOf(control, client);
      insets.left += LOWORD(SendMessageW(control, EM_GETMARGINS, 0, 0));
      return OneLine(control, box, insets, TextAlignment::TopLeft);
    }
    case ControlKind::ComboBox: {
      // Its text field, inside the border and beside the arrow.
      COMBOBOXINFO info = {};
      info.cbSize = sizeof info;
      GetComboBoxInfo(control, &info);
      return OneLine(control, box, InsetsOf(control, info.rcItem), TextAlignment::TopLeft);
    }
    case ControlKind::OptionButton: {
      // The caption follows the circle and a gap of half a character.
      TEXTMETRICW metrics = ExtentOf(control, {}).metrics;
      const int circle = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + metrics.tmAveCharWidth / 2;
      return OneLine(control, box, Insets{circle, 0, 0, 0}, TextAlignment::MiddleLeft);
    }
    case ControlKind::Frame:
      // The caption on the frame's top edge, in from its left corner.
      return OneLine(control, box, Insets{MulDiv(8, static_cast<int>(dpi), 96), 0, 0, 0},
                     TextAlignment::TopLeft);
    case ControlKind::ListBox:
    case ControlKind::Picture:
      break;
  }
  return MeasuredControl{box, {}, 0, 0, 0, TextAlignment::TopLeft};
}

}  // namespace kodelcalc

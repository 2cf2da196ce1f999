#include "win32/controls.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ui/caption_wrap.h"
#include "win32/link_accessible.h"
#include "win32/resources.h"
#include "win32/text.h"

namespace kodelcalc {
namespace {

// The window's UI state tells whether focus frames are hidden, as the system can keep them until
// the keyboard is used.
bool HidesFocus(HWND window) {
  return (SendMessageW(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
}

// The em of `font` in pixels: the 9-point font is 12 pixels at 96 dpi.
int EmPixels(HFONT font) {
  LOGFONTW logical = {};
  if (font == nullptr || GetObjectW(font, sizeof logical, &logical) == 0) return 12;
  // A negative lfHeight is the character height, so -12 gives 12; a positive one is the cell
  // height and is returned as it is.
  return logical.lfHeight < 0 ? -logical.lfHeight : logical.lfHeight;
}

// A link label's state, kept in its window's extra bytes.
struct Link {
  // Borrowed from the sender of WM_SETFONT, which keeps ownership; it is not deleted with the
  // link.
  HFONT font = nullptr;
  // True from a press on the link until the release or the loss of the mouse capture.
  bool pressed = false;
  std::wstring description;  // where it leads, for screen readers
};

// Null for messages that come before WM_NCCREATE or after the state is deleted in WM_NCDESTROY,
// which is why callers check it.
Link* LinkOf(HWND window) {
  return reinterpret_cast<Link*>(GetWindowLongPtrW(window, 0));
}

// The font a control draws its text in.
HFONT FontOf(HWND control) {
  return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

// `label`'s LabelLines, measured in the font selected into `dc`.
std::vector<std::string> LinesIn(HDC dc, HWND label) {
  RECT client;
  GetClientRect(label, &client);
  return LabelLines(dc, Narrow(WindowText(label)), client.right);
}

// Paints a label on its parent's background, its lines from its top left
// corner; the rectangle its text covers.
RECT PaintLabel(HWND label, HDC dc) {
  RECT client;
  GetClientRect(label, &client);
  // The parent is asked as a system static control would ask it: it may set the text colour in
  // `dc` and returns the background brush.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(label)));
  FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
  const HGDIOBJ oldFont = SelectObject(dc, FontOf(label));
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  RECT covered{0, 0, 0, 0};
  for (const std::string& text : LinesIn(dc, label)) {
    const std::wstring line = Widen(text);
    RECT box{0, covered.bottom, client.right, covered.bottom + metrics.tmHeight};
    DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &box,
              DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_CALCRECT);
    covered.right = std::max(covered.right, box.right);
    DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &box,
              DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    covered.bottom += metrics.tmHeight;
  }
  SelectObject(dc, oldFont);
  return covered;
}

void PaintLabelOnly(HWND label, HDC dc) { PaintLabel(label, dc); }

void PaintLink(HWND window, HDC dc) {
  RECT frame = PaintLabel(window, dc);
  if (GetFocus() == window && !HidesFocus(window)) {
    RECT client;
    GetClientRect(window, &client);
    // The text is drawn without clipping and may be larger than the label, so the focus frame is
    // cut to the client area.
    IntersectRect(&frame, &frame, &client);
    DrawFocusRect(dc, &frame);
  }
}

// How a control the program draws itself answers the messages that paint
// it: WM_PAINT and WM_PRINTCLIENT draw it with `paint`. Nothing for any
// other message.
std::optional<LRESULT> PaintWith(HWND window, UINT message, WPARAM wParam,
                                 void (*paint)(HWND, HDC)) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT painting;
      HDC dc = BeginPaint(window, &painting);
      paint(window, dc);
      EndPaint(window, &painting);
      return 0;
    }
    case WM_PRINTCLIENT:
      paint(window, reinterpret_cast<HDC>(wParam));
      return 0;
    default:
      return std::nullopt;
  }
}

// How an owner-drawn text (a label or a link label) answers the messages
// that paint it: as PaintWith, and since `paint` fills its background too,
// WM_ERASEBKGND erases nothing. Nothing for any other message.
std::optional<LRESULT> PaintText(HWND window, UINT message, WPARAM wParam,
                                 void (*paint)(HWND, HDC)) {
  if (message == WM_ERASEBKGND) return 1;
  return PaintWith(window, message, wParam, paint);
}

// Makes `procedure` the window procedure of `window`, a control of a system
// class, which hands the messages it does not keep on with CallOwnProc; the
// control's own procedure is kept in its GWLP_USERDATA. Not SetWindowSubclass:
// that looks its chain up in a window property at each message, a call to
// the window server under Wine (a sixth of the main window's start-up
// there), and lives in the Common Controls library, which the main window
// does without.
void Subclass(HWND window, WNDPROC procedure) {
  // The original procedure is stored before the new one can receive a message and look for it.
  // Call this once per control: a second call would store the replacement as the original, and
  // CallOwnProc would call it without end. GWLP_USERDATA of these controls is taken by this.
  SetWindowLongPtrW(window, GWLP_USERDATA, GetWindowLongPtrW(window, GWLP_WNDPROC));
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

LRESULT CallOwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // CallWindowProcW rather than a direct call, as GetWindowLongPtrW may return a handle that only
  // it can resolve.
  return own != nullptr ? CallWindowProcW(own, window, message, wParam, lParam)
                        : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK WrappingLabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> painted = PaintText(label, message, wParam, PaintLabelOnly)) {
    return *painted;
  }
  switch (message) {
    case WM_SETTEXT:
    case WM_SETFONT:
    case WM_ENABLE: {
      // The static control may draw its own text on these; drawing the
      // label again keeps its lines ours.
      const LRESULT result = CallOwnProc(label, message, wParam, lParam);
      InvalidateRect(label, nullptr, TRUE);
      return result;
    }
    default:
      break;
  }
  return CallOwnProc(label, message, wParam, lParam);
}

// Sent, so the parent has acted before this returns. LinkProc uses nothing of the link afterwards,
// which matters should the parent destroy it.
void Activate(HWND window) {
  SendMessageW(GetParent(window), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(window), kLinkActivated),
               reinterpret_cast<LPARAM>(window));
}

// As Activate, once the screen reader that asked has its answer.
void ActivateLater(HWND window) {
  PostMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), kLinkActivated),
               reinterpret_cast<LPARAM>(window));
}

LRESULT CALLBACK LinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> painted = PaintText(window, message, wParam, PaintLink)) {
    return *painted;
  }
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(new Link));
      break;
    case WM_NCDESTROY:
      delete LinkOf(window);
      SetWindowLongPtrW(window, 0, 0);
      break;
    case WM_SETFONT:
      if (Link* link = LinkOf(window)) link->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(LinkOf(window) != nullptr ? LinkOf(window)->font : nullptr);
    case WM_GETOBJECT:
      if (static_cast<LONG>(lParam) == OBJID_CLIENT && LinkOf(window) != nullptr) {
        if (const LRESULT object =
                LinkAccessibleObject(window, wParam, LinkOf(window)->description, ActivateLater)) {
          return object;
        }
      }
      break;
    case WM_SETTEXT:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE: {
      const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_GETDLGCODE:
      // Enter acts on the link instead of going to the window.
      if (lParam != 0) {
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key->message == WM_KEYDOWN && key->wParam == VK_RETURN) return DLGC_WANTMESSAGE;
      }
      return DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if ((wParam == VK_RETURN || wParam == VK_SPACE) && (lParam & (1 << 30)) == 0) {
        Activate(window);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      if (Link* link = LinkOf(window)) link->pressed = true;
      SetCapture(window);
      return 0;
    case WM_LBUTTONUP: {
      Link* link = LinkOf(window);
      const bool wasPressed = link != nullptr && link->pressed;
      if (link != nullptr) link->pressed = false;
      ReleaseCapture();
      RECT client;
      GetClientRect(window, &client);
      const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (wasPressed && PtInRect(&client, at)) Activate(window);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (Link* link = LinkOf(window)) link->pressed = false;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The push button under the mouse. The system's own buttons (those made
// outside ThemedControls) do not track it, so WrappingButtonProc does.
HWND hotButton = nullptr;

// The theme's state of a push button, or the classic look's flags.
int ButtonState(HWND button) {
  const LRESULT state = SendMessageW(button, BM_GETSTATE, 0, 0);
  // The order ranks the states: a disabled button never looks hot, one pressed under the mouse
  // looks pressed, and the default look shows only when none of these holds.
  if (!IsWindowEnabled(button)) return PBS_DISABLED;
  if ((state & BST_PUSHED) != 0) return PBS_PRESSED;
  if ((state & BST_HOT) != 0 || button == hotButton) return PBS_HOT;
  if ((GetWindowLongW(button, GWL_STYLE) & BS_DEFPUSHBUTTON) != 0) return PBS_DEFAULTED;
  return PBS_NORMAL;
}

// The area inside `button`'s bevel in `state`, where its caption goes.
RECT ContentRect(HWND button, HDC dc, int state) {
  RECT client;
  GetClientRect(button, &client);
  RECT content = client;
  // No theme handle means the classic look, for which a fixed border of 3 pixels is taken off each
  // side.
  if (HTHEME theme = OpenThemeData(button, L"BUTTON")) {
    GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &client, &content);
    CloseThemeData(theme);
  } else {
    InflateRect(&content, -3, -3);
  }
  return content;
}

std::vector<std::string> LinesWithin(HWND button, const RECT& content) {
  return CaptionLines(Narrow(WindowText(button)), FontOf(button), content.right - content.left);
}

void PaintButton(HWND button, HDC dc) {
  RECT client;
  GetClientRect(button, &client);
  const int state = ButtonState(button);
  RECT content = ContentRect(button, dc, state);
  if (HTHEME theme = OpenThemeData(button, L"BUTTON")) {
    // Where the theme's picture lets the background through, the parent is drawn first so that no
    // old pixels remain there.
    if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state)) {
      DrawThemeParentBackground(button, dc, &client);
    }
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &client, nullptr);
    CloseThemeData(theme);
  } else {
    DrawFrameControl(dc, &client, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (state == PBS_PRESSED ? DFCS_PUSHED : 0U));
    // The classic look shows a press by shifting the caption one pixel right and down.
    if (state == PBS_PRESSED) OffsetRect(&content, 1, 1);
  }

  const HGDIOBJ oldFont = SelectObject(dc, FontOf(button));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(state == PBS_DISABLED ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  const std::vector<std::string> lines = LinesWithin(button, content);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  const LONG lineHeight = metrics.tmHeight;
  const LONG total = lineHeight * static_cast<LONG>(lines.size());
  RECT line = content;
  // Centres the block of lines: two lines of 15 in a height of 40 start 5 pixels down. Three lines
  // make 45 and start 2 pixels above the content, so the excess spreads over both edges.
  line.top = content.top + (content.bottom - content.top - total) / 2;
  for (const std::string& text : lines) {
    line.bottom = line.top + lineHeight;
    const std::wstring wide = Widen(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &line,
              DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    line.top = line.bottom;
  }
  SelectObject(dc, oldFont);
  if (GetFocus() == button && !HidesFocus(button)) {
    RECT frame = content;
    InflateRect(&frame, -1, -1);
    DrawFocusRect(dc, &frame);
  }
}


LRESULT CALLBACK WrappingButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (hotButton != button) {
        if (hotButton != nullptr) InvalidateRect(hotButton, nullptr, FALSE);
        hotButton = button;
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, button, 0};
        TrackMouseEvent(&leave);
      }
      break;
    case WM_MOUSELEAVE:
    case WM_NCDESTROY:
      if (hotButton == button) hotButton = nullptr;
      break;
    default:
      break;
  }
  if (const std::optional<LRESULT> painted = PaintWith(button, message, wParam, PaintButton)) {
    return *painted;
  }
  switch (message) {
    case WM_SETTEXT:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_UPDATEUISTATE:
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CAPTURECHANGED: {
      // The button may draw itself on these, outside WM_PAINT; drawing it
      // again keeps the caption ours.
      const LRESULT result = CallOwnProc(button, message, wParam, lParam);
      InvalidateRect(button, nullptr, FALSE);
      return result;
    }
    default:
      break;
  }
  return CallOwnProc(button, message, wParam, lParam);
}

}  // namespace

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  // The length asked for may exceed what is copied, so the text is cut to the count returned; a
  // failed copy gives an empty string.
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

bool CopyToClipboard(HWND owner, std::string_view text) {
  const std::wstring wide = Widen(text);
  // The clipboard takes movable memory only, and CF_UNICODETEXT needs the closing null, hence one
  // character more.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  if (memory == nullptr) return false;
  auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
  std::copy(wide.begin(), wide.end(), copy);
  copy[wide.size()] = L'\0';
  GlobalUnlock(memory);
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  // Once placed, the memory belongs to the system and must not be freed; only a refused block is
  // still ours.
  if (!placed) GlobalFree(memory);
  return placed;
}

void RegisterControlClasses(HINSTANCE instance) {
  WNDCLASSEXW link = {};
  link.cbSize = sizeof link;
  link.lpfnWndProc = LinkProc;
  // Room for one pointer, the Link that LinkOf reads at offset 0; the system starts these bytes at
  // zero.
  link.cbWndExtra = sizeof(LONG_PTR);
  link.hInstance = instance;
  link.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  link.lpszClassName = kLinkClass;
  RegisterClassExW(&link);
}

void WrapCaption(HWND button) { Subclass(button, WrappingButtonProc); }

ThemedControls::ThemedControls(bool needed) {
  if (!needed) return;
  // Created at the first need and kept for the rest of the process, so later objects only activate
  // it. If creation fails, active_ stays false and controls come out unthemed.
  static const HANDLE context = [] {
    ACTCTXW themed = {};
    themed.cbSize = sizeof themed;
    themed.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    themed.hModule = GetModuleHandleW(nullptr);
    themed.lpResourceName = MAKEINTRESOURCEW(KODELCALC_COMMON_CONTROLS_MANIFEST);
    return CreateActCtxW(&themed);
  }();
  active_ = context != INVALID_HANDLE_VALUE && ActivateActCtx(context, &cookie_);
}

ThemedControls::~ThemedControls() {
  // Activations form a stack per thread, so nested objects must end in reverse order, on the
  // thread that made them.
  if (active_) DeactivateActCtx(0, cookie_);
}

RECT CaptionArea(HWND button) {
  HDC dc = GetDC(button);
  // Measured for the normal state, so the answer does not change with the mouse or the focus.
  const RECT content = ContentRect(button, dc, PBS_NORMAL);
  ReleaseDC(button, dc);
  return content;
}

std::vector<std::string> CaptionLines(HWND button) {
  return LinesWithin(button, CaptionArea(button));
}

std::vector<std::string> CaptionLines(std::string_view caption, HFONT font, int width) {
  // Breaks by the font's em alone, so no device context is needed; LabelLines measures the drawn
  // text instead.
  return WrapAtBlanks(caption, EmPixels(font), width);
}

std::vector<std::string> LabelLines(HDC dc, std::string_view text, int width) {
  return WrapAtBlanks(text, width, [dc](std::string_view line) {
    const std::wstring wide = Widen(line);
    SIZE size = {};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<int>(size.cx);
  });
}

std::vector<std::string> LabelLines(HWND label) {
  HDC dc = GetDC(label);
  // A fresh device context has the system's default font; without this the lines would break
  // elsewhere than in PaintLabel.
  const HGDIOBJ old = SelectObject(dc, FontOf(label));
  std::vector<std::string> lines = LinesIn(dc, label);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  return lines;
}

void SetLinkDescription(HWND link, std::wstring description) {
  // Does nothing for a link without state; the text is read at each WM_GETOBJECT, so a later
  // change reaches the next request.
  if (Link* state = LinkOf(link)) state->description = std::move(description);
}

// Each label keeps its own procedure: those made inside ThemedControls are
// of Common Controls 6, the others the system's.
void WrapLabel(HWND label) { Subclass(label, WrappingLabelProc); }

}  // namespace kodelcalc

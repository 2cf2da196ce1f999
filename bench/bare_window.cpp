// The yardstick of kodelcalc.exe's start-up: a bare Windows API program with
// one window of the main window's size, place and title and its thirteen
// push buttons with their captions in the system's message font, nothing
// else.
#include <windows.h>

namespace {

struct Button {
  const wchar_t* caption;
  int left, top, width, height;
};

// The main window's buttons, in pixels at 96 dots per inch.
constexpr Button kButtons[] = {
    {L"방어력 계산", 16, 24, 89, 41},          {L"천명 경험치  계 산", 128, 24, 89, 41},
    {L"공성 경험치  계 산", 240, 24, 89, 41},   {L"캐시↔코돈   환산", 352, 24, 89, 41},
    {L"연대기 경험치 계 산", 16, 88, 89, 41},   {L"승급 경험치  계 산", 128, 88, 89, 41},
    {L"재생력 계산", 240, 88, 89, 41},          {L"내구 보호율  계 산", 352, 88, 89, 41},
    {L"제작자 소개", 368, 224, 81, 25},         {L"환수 부화시간 계 산", 16, 152, 89, 41},
    {L"강화 성공율  계 산", 128, 152, 89, 41},  {L"필살기 데미지 계 산", 240, 152, 89, 41},
    {L"마법 데미지  계 산", 352, 152, 89, 41},
};

// Ends the program in two steps: closing destroys the window, and its destruction posts the quit
// message that stops the loop in WinMain. Button clicks have no case here and fall to the default
// handling.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSEXW form = {};
  form.cbSize = sizeof form;
  form.lpfnWndProc = WindowProc;
  form.hInstance = instance;
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system color brush belongs to Windows, so it is not deleted at the end as the font is.
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = L"BareWindow";
  RegisterClassExW(&form);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  // 458 by 257 is the client area. AdjustWindowRect grows the rectangle outward, leaving left and
  // top at or below zero, so adding them to 292 and 404 puts the client area's corner, not the
  // frame's, at that point. With a left of -3 the window starts at 289 and its client area at 292.
  RECT frame{0, 0, 458, 257};
  AdjustWindowRect(&frame, style, FALSE);
  HWND window = CreateWindowExW(0, L"BareWindow",
                                L"코델 종합 계산기 for GUI by Nebrix (푸른돌@가람)", style,
                                292 + frame.left, 404 + frame.top, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  NONCLIENTMETRICSW metrics = {};
  // SystemParametersInfoW reads the size to know which layout of the structure it fills, so it
  // must be set before the call.
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  for (const Button& button : kButtons) {
    HWND push = CreateWindowExW(0, L"BUTTON", button.caption,
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE,
                                button.left, button.top, button.width, button.height, window,
                                nullptr, instance, nullptr);
    // The button only borrows the font, so the one handle serves all of them and has to stay alive
    // until the message loop is over.
    SendMessageW(push, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  // GetMessageW returns 0 for the quit message and -1 on an error; the comparison ends the loop on
  // both.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Handles Tab and the arrow keys between the buttons. A message it has processed must not be
    // dispatched a second time.
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  DeleteObject(font);
  return 0;
}

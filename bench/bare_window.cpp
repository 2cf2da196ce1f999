// The yardstick of kodelcalc.exe's start-up: a bare Windows API program
// with one window of the same size and title and thirteen push buttons,
// nothing else.
#include <windows.h>

namespace {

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
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = L"BareWindow";
  RegisterClassExW(&form);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, 458, 257};
  AdjustWindowRect(&frame, style, FALSE);
  HWND window = CreateWindowExW(0, L"BareWindow",
                                L"코델 종합 계산기 for GUI by Nebrix (푸른돌@가람)", style,
                                292 + frame.left, 404 + frame.top, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  for (int i = 0; i < 13; ++i) {
    CreateWindowExW(0, L"BUTTON", L"계산", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                    16 + (i % 4) * 112, 24 + (i / 4) * 64, 89, 41, window, nullptr, instance,
                    nullptr);
  }
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return 0;
}

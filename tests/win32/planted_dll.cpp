// A DLL planted beside a program under the name of one the program uses
// (UxTheme.dll, COMCTL32.dll), as a copy dropped into a Downloads folder
// would be. Loaded, it leaves the file "planted-dll-loaded" beside itself.
// It uses no C++ library, so that it needs no DLL of its own.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t path[MAX_PATH + 32] = L"";
  DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
  while (length > 0 && path[length - 1] != L'\\') --length;
  lstrcpyW(path + length, L"planted-dll-loaded");
  const HANDLE marker =
      CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
  return TRUE;
}

// UxTheme's function that unguarded_program.cpp calls, with an answer that
// the system's never gives.
extern "C" __declspec(dllexport) BOOL WINAPI IsAppThemed() { return 42; }

// kodelcalc.exe: the program on the Windows API alone.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <memory>

#include "app/kocalc.h"
#include "app/window_lifecycle.h"
#include "win32/controls.h"
#include "win32/form_window.h"
#include "win32/system_services.h"
#include "win32/window_system.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // First of all: every DLL loaded from now on comes from System32 only,
  // never from the program's folder or the working folder, where a planted
  // copy may wait. The DLLs that are not the system's known ones are
  // delay-loaded for this (win32/CMakeLists.txt).
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // The shell, which opens web addresses, wants a single-threaded apartment.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  kodelcalc::RegisterControlClasses(instance);
  kodelcalc::RegisterFormClass(instance);

  int exitCode = 0;
  {
    const kodelcalc::SystemServices services = kodelcalc::Win32SystemServices();
    kodelcalc::Win32WindowSystem system(instance);
    kodelcalc::WindowLifecycle windows(system, services);
    system.OnClosed([&windows](kodelcalc::Form& form) { windows.CloseWindow(form); });
    windows.Open(std::make_unique<kodelcalc::Kocalc>(windows));
    exitCode = system.Run();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return exitCode;
}

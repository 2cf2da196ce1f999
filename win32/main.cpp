// kodelcalc.exe: the program on the Windows API alone.
#include <windows.h>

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
  return exitCode;
}

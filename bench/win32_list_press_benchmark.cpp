// What one press of "계산하기" costs in kodelcalc.exe against the lines
// already in the result list: the press on the real defense window (compute,
// append two lines), the messages it leaves waiting (the list's scroll bars
// drawn again) and a paint of the rows in view. The cost should not grow
// with the list: at 50,000 lines within 1.5 times its cost at 10. Runs
// under Wine on a virtual display or on Windows, from the windows preset
// (./kodelcalc.sh bench):
//   win32_list_press_benchmark.exe [presses]
// Prints, for each length, the median time of a press with the quartiles,
// and whether the horizontal scroll bar reaches the end of the longest line.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/kocalc.h"
#include "app/window_lifecycle.h"
#include "bench/press_setup.h"
#include "ui/koac.h"
#include "win32/controls.h"
#include "win32/form_window.h"
#include "win32/text.h"
#include "win32/window_system.h"

namespace kodelcalc {
namespace {

// Whether the list scrolls sideways to the end of the widest of its lines,
// which are of kResultLineShapes and the lines of a press.
bool ReachesTheLongestLine(HWND list) {
  HDC dc = GetDC(list);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
  LONG widest = 0;
  for (const std::string& line : kResultLineShapes) {
    const std::wstring wide = Widen(line);
    SIZE size = {};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    widest = std::max(widest, size.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0) >= widest;
}

double Microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  static const double perSecond = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart);
  }();
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 / perSecond;
}

struct Figures {
  double median, firstQuartile, thirdQuartile;
  bool reaches;
};

Figures PressWithLinesInTheList(int lines, int presses) {
  const SystemServices services = BenchmarkServices();
  Win32WindowSystem system(GetModuleHandleW(nullptr));
  WindowLifecycle windows(system, services);
  system.OnClosed([&windows](Form& form) { windows.CloseWindow(form); });
  windows.Open(std::make_unique<Kocalc>(windows));
  koac& form = windows.OpenWindow<koac>();
  Win32FormWindow* window = system.WindowOf(form);
  HWND list = window->ControlHandle("List1");
  HWND compute = window->ControlHandle("Command1");
  window->AppendLines("List1", ResultLines(lines));
  system.HandleWaitingMessages();
  UpdateWindow(window->Handle());

  std::vector<double> times;
  for (int press = 0; press < presses; ++press) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    SendMessageW(compute, BM_CLICK, 0, 0);
    // What the press left waiting (its scroll bars drawn again among it),
    // then a paint of the rows in view.
    system.HandleWaitingMessages();
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    QueryPerformanceCounter(&end);
    times.push_back(Microseconds(start, end));

    // Back to the same length for the next press, uncounted.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    while (SendMessageW(list, LB_GETCOUNT, 0, 0) > lines) {
      SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(lines), 0);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    system.HandleWaitingMessages();
  }
  const bool reaches = ReachesTheLongestLine(list);

  for (Form* open : {static_cast<Form*>(&form), windows.FindOpen("Kocalc")}) {
    if (open != nullptr) windows.CloseWindow(*open);
  }
  system.HandleWaitingMessages();

  std::sort(times.begin(), times.end());
  const auto at = [&](double share) {
    return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
  };
  return Figures{at(0.5), at(0.25), at(0.75), reaches};
}

}  // namespace
}  // namespace kodelcalc

int main(int argc, char* argv[]) {
  const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  kodelcalc::RegisterControlClasses(instance);
  kodelcalc::RegisterFormClass(instance);
  std::printf("press of 계산하기 with its paint, koac's result list, %d presses each\n", presses);
  std::printf("  %6s  %10s  %17s  %8s  %s\n", "lines", "median µs", "quartiles µs", "× 10",
              "scroll bar reaches the longest line");
  double atTen = 0;
  for (int lines : {10, 1000, 10000, 50000}) {
    const kodelcalc::Figures figures = kodelcalc::PressWithLinesInTheList(lines, presses);
    if (lines == 10) atTen = figures.median;
    std::printf("  %6d  %10.1f  %8.1f-%-8.1f  %8.2f  %s\n", lines, figures.median,
                figures.firstQuartile, figures.thirdQuartile, figures.median / atTen,
                figures.reaches ? "yes" : "no");
  }
  return 0;
}

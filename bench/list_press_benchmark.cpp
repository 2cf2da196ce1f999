// What one press of "계산하기" costs against the lines already in the result
// list: the press (compute, append two lines), the events it posts (the
// list's layout and updates) and a paint of the list, on the real Qt window
// of the defense calculator. The cost should not grow with the list: at
// 50,000 lines within 2 times its cost at 10. Run it from an optimized build
// (./kodelcalc.sh bench); it runs on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "app/kocalc.h"
#include "app/window_lifecycle.h"
#include "bench/press_setup.h"
#include "qt/form_window.h"
#include "qt/ui_font.h"
#include "qt/window_system.h"
#include "ui/koac.h"

namespace kodelcalc {
namespace {

void PressWithLinesInTheList(benchmark::State& state) {
  const SystemServices services = BenchmarkServices();
  QtWindowSystem system([] {});
  WindowLifecycle windows(system, services);
  system.OnClosed([&windows](Form& form) { windows.CloseWindow(form); });
  windows.Open(std::make_unique<Kocalc>(windows));
  koac& form = windows.OpenWindow<koac>();
  QtFormWindow* window = system.WindowOf(form);
  auto* list = window->findChild<QListWidget*>(QStringLiteral("List1"));
  auto* compute = window->findChild<QPushButton*>(QStringLiteral("Command1"));
  if (list == nullptr || compute == nullptr) {
    state.SkipWithError("the defense window has no List1 or Command1");
    return;
  }
  const int lines = static_cast<int>(state.range(0));
  window->AppendLines("List1", ResultLines(lines));
  QCoreApplication::processEvents();
  list->viewport()->repaint();

  for (auto _ : state) {
    compute->click();
    // What the event loop does next (posted layouts and updates), and then
    // a paint of the rows in view.
    QCoreApplication::processEvents();
    list->viewport()->repaint();

    // Back to the same length for the next press, uncounted.
    state.PauseTiming();
    while (list->count() > lines) delete list->takeItem(list->count() - 1);
    QCoreApplication::processEvents();
    list->viewport()->repaint();
    state.ResumeTiming();
  }
  state.counters["lines"] = lines;

  for (Form* open : {static_cast<Form*>(&form), windows.FindOpen("Kocalc")}) {
    if (open != nullptr) windows.CloseWindow(*open);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BENCHMARK(PressWithLinesInTheList)
    ->Arg(10)->Arg(1000)->Arg(10000)->Arg(50000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace kodelcalc

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  kodelcalc::ApplyUiFont(application);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

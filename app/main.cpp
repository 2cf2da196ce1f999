#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/kocalc.h"
#include "ui/window_frame.h"

namespace {

// True when Qt has a display to show windows on. Without one, Qt would stop
// the program with a long platform-plugin message instead.
bool HasDisplay() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
  return true;
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs("kodelcalc: no display found; to try it without one, run it "
               "under xvfb-run (xvfb-run -a kodelcalc)\n",
               stderr);
    return 2;
  }
  QApplication application(argc, argv);
  kodelcalc::ApplyUiFont(application);
  auto* main = new kodelcalc::Kocalc();
  main->setAttribute(Qt::WA_DeleteOnClose);
  main->show();
  return application.exec();
}

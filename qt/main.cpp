#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/kocalc.h"
#include "app/window_lifecycle.h"
#include "qt/application_identity.h"
#include "qt/command_line.h"
#include "qt/system_services.h"
#include "qt/ui_font.h"
#include "qt/window_system.h"

namespace {

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
// True when a Qt platform is named on the command line, as Qt reads it:
// "-platform offscreen" or "--platform offscreen".
bool NamesPlatform(int argc, char* argv[]) {
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform") return true;
  }
  return false;
}
#endif

// True when Qt has a display to show windows on, or is told which platform
// to use. Without either, Qt would stop the program with a long
// platform-plugin message instead.
bool HasDisplay([[maybe_unused]] int argc, [[maybe_unused]] char* argv[]) {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM") ||
         NamesPlatform(argc, argv);
#else
  return true;
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  // --help and --version print and end here, with or without a display.
  if (const auto answer =
          kodelcalc::AnswerCommandLine(argc, argv, QStringLiteral(KODELCALC_VERSION))) {
    std::fputs(answer->toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (!HasDisplay(argc, argv)) {
    std::fputs("kodelcalc: no display found; to try it without one, run it "
               "under xvfb-run (xvfb-run -a kodelcalc)\n",
               stderr);
    return 2;
  }
  // QApplication takes out of argv the options it knows, its own and its
  // platform's; any option left is a mistake, and no window starts.
  QApplication application(argc, argv);
  if (const auto refusal = kodelcalc::RefuseUnknownOption(argc, argv)) {
    std::fputs(refusal->toLocal8Bit().constData(), stderr);
    return 2;
  }
  kodelcalc::ApplyApplicationIdentity(application);
  kodelcalc::ApplyUiFont(application);
  // The windows' lifecycle ends the program when its last window closes.
  QApplication::setQuitOnLastWindowClosed(false);

  const kodelcalc::SystemServices services = kodelcalc::QtSystemServices();
  kodelcalc::QtWindowSystem system([] { QCoreApplication::quit(); });
  kodelcalc::WindowLifecycle windows(system, services);
  system.OnClosed([&windows](kodelcalc::Form& form) { windows.CloseWindow(form); });
  windows.Open(std::make_unique<kodelcalc::Kocalc>(windows));
  return QApplication::exec();
}

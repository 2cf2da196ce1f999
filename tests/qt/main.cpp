// Runs the Qt tests inside the application's event loop, as the program
// runs its windows, so that window-closing signals behave as they do there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "qt/ui_font.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  kodelcalc::ApplyUiFont(application);
  // The tests watch lastWindowClosed themselves; quitting would end the run.
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  int result = 1;
  QTimer::singleShot(0, &application, [&result] {
    result = RUN_ALL_TESTS();
    QCoreApplication::exit(result);
  });
  QApplication::exec();
  return result;
}

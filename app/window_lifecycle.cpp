#include "app/window_lifecycle.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace kodelcalc {

void PlaceNewWindow(QWidget& window, Placement placement) {
  switch (placement) {
    case Placement::CentredOnScreen: {
      const QScreen* screen = QGuiApplication::primaryScreen();
      if (screen == nullptr) return;
      window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                             window.size(),
                                             screen->availableGeometry()));
      return;
    }
    case Placement::SystemDefault:
      return;
  }
}

void ShowAndActivate(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

void CloseWindow(QWidget& window) { window.close(); }

}  // namespace kodelcalc

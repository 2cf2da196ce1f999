#include "qt/window_frame.h"

#include <QWidget>

namespace kodelcalc {

void SetFixedWindowFrame(QWidget& window, const QString& className,
                         const QString& title, QSize clientSize) {
  window.setObjectName(className);
  window.setWindowTitle(title);
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  window.setFixedSize(clientSize);
}

}  // namespace kodelcalc

#pragma once

#include <QSize>
#include <QString>

class QApplication;
class QWidget;

namespace kodelcalc {

// Gives a top-level window its classic frame: fixed single border, a title
// bar with system menu and close box, no minimize or maximize button, a
// client area of exactly `clientSize` pixels, and its class name as
// objectName.
void SetFixedWindowFrame(QWidget& window, const QString& className,
                         const QString& title, QSize clientSize);

// The user-interface font of the program: the system's own family at 9
// points, the size the layouts were drawn for.
void ApplyUiFont(QApplication& application);

}  // namespace kodelcalc

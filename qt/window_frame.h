#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace kodelcalc {

// Gives a top-level window its classic frame: fixed single border, a title
// bar with system menu and close box, no minimize or maximize button, a
// client area of exactly `clientSize` pixels, and its class name as
// objectName.
void SetFixedWindowFrame(QWidget& window, const QString& className,
                         const QString& title, QSize clientSize);

}  // namespace kodelcalc

#include "qt/application_identity.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "qt/window_icon_pixels.h"

#ifndef KODELCALC_VERSION
#error "KODELCALC_VERSION must be defined by the build (cmake/Version.cmake)"
#endif

namespace kodelcalc {

namespace {

// The installed PNGs' pixels, compiled in as Qt's own pixel words: shown
// without a PNG decoder, whose first use would load every image format
// plugin, and without a search of the icon themes, which reads each theme's
// index. The pixmaps share the words, and the window system takes them in
// that form (_NET_WM_ICON on X11), so nothing is converted or copied before
// the first window is shown but the one copy sent to the display.
QIcon WindowIcon() {
  QIcon icon;
  for (const WindowIconImage& image : kWindowIconImages) {
    const QImage pixels(reinterpret_cast<const uchar*>(image.pixels.data()), image.size,
                        image.size, image.size * 4, QImage::Format_ARGB32);
    icon.addPixmap(QPixmap::fromImage(pixels, Qt::NoFormatConversion));
  }
  return icon;
}

}  // namespace

void ApplyApplicationIdentity(QApplication& application) {
  QApplication::setApplicationName(QStringLiteral("kodelcalc"));
  QApplication::setApplicationVersion(QStringLiteral(KODELCALC_VERSION));
  QApplication::setOrganizationName(QStringLiteral("kodelcalc"));
  QApplication::setOrganizationDomain(QStringLiteral("kodelcalc.github.io"));
  QApplication::setDesktopFileName(QStringLiteral("io.github.kodelcalc.kodelcalc"));
  application.setWindowIcon(WindowIcon());
}

}  // namespace kodelcalc

#include "qt/application_identity.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>

#ifndef KODELCALC_VERSION
#error "KODELCALC_VERSION must be defined by the build (project() version)"
#endif

namespace kodelcalc {

namespace {

// The sizes of the window icon: those a desktop draws a window's own icon at
// (title bars, task bars, window switchers, at single and double scale).
// Larger views show the desktop entry's icon from the icon theme.
constexpr int kWindowIconSizes[] = {16, 24, 32, 48, 64};

// The installed PNGs' pixels, bundled as plain RGBA bytes
// (packaging/make-icons.sh) and stored uncompressed: shown without a PNG
// decoder, whose first use would load every image format plugin, and
// without a search of the icon themes, which reads each theme's index.
QIcon WindowIcon() {
  QIcon icon;
  for (int size : kWindowIconSizes) {
    const QResource pixels(QStringLiteral(":/kodelcalc/window-icon/%1.rgba").arg(size));
    if (pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() != qint64{size} * size * 4) {
      continue;
    }
    const QImage image(pixels.data(), size, size, size * 4, QImage::Format_RGBA8888);
    icon.addPixmap(QPixmap::fromImage(image));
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

#include "qt/application_identity.h"

#include <QApplication>
#include <QIcon>
#include <QSize>
#include <QString>

#ifndef KODELCALC_VERSION
#error "KODELCALC_VERSION must be defined by the build (project() version)"
#endif

namespace kodelcalc {

namespace {

// The icon sizes bundled by icons.qrc, one PNG each.
constexpr int kBundledIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

QIcon BundledIcon() {
  QIcon icon;
  for (int size : kBundledIconSizes) {
    icon.addFile(QStringLiteral(":/kodelcalc/icon-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace

void ApplyApplicationIdentity(QApplication& application) {
  const QString desktopId = QStringLiteral("io.github.kodelcalc.kodelcalc");
  QApplication::setApplicationName(QStringLiteral("kodelcalc"));
  QApplication::setApplicationVersion(QStringLiteral(KODELCALC_VERSION));
  QApplication::setOrganizationName(QStringLiteral("kodelcalc"));
  QApplication::setOrganizationDomain(QStringLiteral("kodelcalc.github.io"));
  QApplication::setDesktopFileName(desktopId);
  application.setWindowIcon(QIcon::fromTheme(desktopId, BundledIcon()));
}

}  // namespace kodelcalc

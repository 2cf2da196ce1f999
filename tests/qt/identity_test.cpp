// What the program tells the desktop: its names, and the icon of every
// window, bundled as plain pixels, against the PNGs the package installs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>

#include "qt/application_identity.h"

namespace kodelcalc {
namespace {

// Compared as the window system gets them: premultiplied, as a pixmap is.
QImage AsShown(const QImage& image) {
  return QPixmap::fromImage(image).toImage().convertToFormat(
      QImage::Format_ARGB32_Premultiplied);
}

TEST(ApplicationIdentity, NamesTheProgramAndGivesItsWindowsTheInstalledIcon) {
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(application, nullptr);
  ApplyApplicationIdentity(*application);
  EXPECT_EQ(QApplication::applicationName(), QStringLiteral("kodelcalc"));
  EXPECT_EQ(QGuiApplication::desktopFileName(),
            QStringLiteral("io.github.kodelcalc.kodelcalc"));
  EXPECT_TRUE(QApplication::applicationDisplayName() == QApplication::applicationName())
      << "a display name of its own would be added to every window title";

  const QIcon icon = QApplication::windowIcon();
  const QList<QSize> sizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
  EXPECT_EQ(icon.availableSizes(), sizes);
  for (const QSize& size : sizes) {
    SCOPED_TRACE(size.width());
    const QImage installed(
        QStringLiteral(KODELCALC_HICOLOR_DIR "/%1x%1/apps/io.github.kodelcalc.kodelcalc.png")
            .arg(size.width()));
    ASSERT_EQ(installed.size(), size);
    const QImage shown = icon.pixmap(size).toImage();
    ASSERT_EQ(shown.size(), size);
    EXPECT_TRUE(AsShown(shown) == AsShown(installed))
        << "the bundled pixels differ from the installed PNG: run packaging/make-icons.sh";
  }
}

}  // namespace
}  // namespace kodelcalc

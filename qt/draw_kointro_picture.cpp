// Draws the about window's picture and writes it as a 24-bit BMP, the form
// in which both toolkits show it:
//   draw_kointro_picture ui/kointro_picture.bmp
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "qt/character_picture.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: draw_kointro_picture OUTPUT.bmp\n", stderr);
    return 64;
  }
  QGuiApplication application(argc, argv);
  const QImage picture =
      kodelcalc::DrawCharacterPicture().convertToFormat(QImage::Format_RGB888);
  if (!picture.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
    std::fprintf(stderr, "draw_kointro_picture: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

/*
 * Paints a fixed scene into an in-memory image, from back to front: sky, meadow, character, then
 * status panel, so each layer covers part of the one before. Coordinates are pixels of the 197 by
 * 287 image, with y growing downwards. The helpers share one painter and set the pen and brush
 * they need, because each inherits whatever the last one left behind. The texts start from the
 * application's font, so a QGuiApplication must exist first.
 */
#include "qt/character_picture.h"

#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace kodelcalc {
namespace {

// The middle of the part the picture box shows.
constexpr double kCentre = 94.0;

// Fills rows 0 to 179, four rows past 176 where the grass starts, so that no strip of the white
// ground shows between them.
void DrawSky(QPainter& painter) {
  QLinearGradient sky(0, 0, 0, 180);
  sky.setColorAt(0, QColor(0x6f, 0xbf, 0xf2));
  sky.setColorAt(1, QColor(0xe2, 0xf4, 0xff));
  painter.fillRect(QRectF(0, 0, 197, 180), sky);

  // The gradient's radius equals the ellipse's, and its last stop is fully transparent, so the sun
  // fades out at its rim. It stays opaque up to 0.55 x 26, about 14 pixels from the centre.
  QRadialGradient glow(QPointF(150, 34), 26);
  glow.setColorAt(0, QColor(255, 250, 205));
  glow.setColorAt(0.55, QColor(255, 236, 140));
  glow.setColorAt(1, QColor(255, 236, 140, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(QPointF(150, 34), 26, 26);

  // Each cloud is three overlapping puffs placed relative to `at`, drawn without an outline
  // because the pen is still off.
  painter.setBrush(QColor(255, 255, 255, 235));
  for (const QPointF& at : {QPointF(34, 44), QPointF(118, 70)}) {
    painter.drawEllipse(at + QPointF(-14, 2), 12, 8);
    painter.drawEllipse(at, 13, 11);
    painter.drawEllipse(at + QPointF(14, 3), 11, 7);
  }
}

// Both hills peak at row 150 (186 - 36 and 190 - 40). The grass drawn after them hides everything
// from row 176 down, leaving only the crests.
void DrawMeadow(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x9b, 0xd7, 0x7c));
  painter.drawEllipse(QPointF(24, 186), 90, 36);
  painter.setBrush(QColor(0x84, 0xc8, 0x63));
  painter.drawEllipse(QPointF(176, 190), 100, 40);

  QLinearGradient grass(0, 176, 0, 287);
  grass.setColorAt(0, QColor(0x6d, 0xbb, 0x4c));
  grass.setColorAt(1, QColor(0x3d, 0x86, 0x2d));
  painter.fillRect(QRectF(0, 176, 197, 111), grass);

  // The flowers stay left of x 62 or right of x 126, clear of the cape and the shadow, and above
  // row 210 where the panel starts.
  const struct {
    QPointF at;
    QColor colour;
  } flowers[] = {
      {{18, 186}, QColor(0xff, 0x8f, 0xb1)}, {{40, 198}, QColor(0xff, 0xe0, 0x66)},
      {{150, 184}, QColor(0xff, 0xff, 0xff)}, {{170, 200}, QColor(0xff, 0x8f, 0xb1)},
      {{136, 202}, QColor(0xff, 0xe0, 0x66)}, {{56, 184}, QColor(0xff, 0xff, 0xff)},
  };
  for (const auto& flower : flowers) {
    painter.setBrush(flower.colour);
    painter.drawEllipse(flower.at, 2.6, 2.6);
  }
}

// Draws the sword upright around the origin, which is moved to `hand` and turned 18 degrees
// clockwise. The tip at (0, -70) lands near (143, 83) for a hand at (121, 150). Without the save
// and restore, everything drawn later would be moved and turned too.
void DrawSword(QPainter& painter, QPointF hand) {
  painter.save();
  painter.translate(hand);
  painter.rotate(18);
  QLinearGradient steel(-3, 0, 3, 0);
  steel.setColorAt(0, QColor(0xf4, 0xf8, 0xfc));
  steel.setColorAt(1, QColor(0x93, 0xa1, 0xb3));
  painter.setPen(QPen(QColor(0x5d, 0x6b, 0x7c), 0.8));
  painter.setBrush(steel);
  painter.drawPolygon(QPolygonF({QPointF(-3, -6), QPointF(-3, -62), QPointF(0, -70),
                                 QPointF(3, -62), QPointF(3, -6)}));
  painter.setBrush(QColor(0xf0, 0xc2, 0x2e));
  painter.setPen(QPen(QColor(0xa8, 0x7d, 0x10), 0.8));
  painter.drawRoundedRect(QRectF(-11, -9, 22, 5), 2, 2);
  painter.setBrush(QColor(0x7a, 0x4a, 0x25));
  painter.drawRect(QRectF(-2, -4, 4, 11));
  painter.setBrush(QColor(0xf0, 0xc2, 0x2e));
  painter.drawEllipse(QPointF(0, 9), 3, 3);
  painter.restore();
}

// The face comes first, so that the hair, the headband and the features lie over it.
void DrawHead(QPainter& painter) {
  const QColor outline(0x3a, 0x2a, 0x22);
  painter.setPen(QPen(QColor(0xd9, 0xa5, 0x7e), 1.2));
  painter.setBrush(QColor(0xff, 0xdc, 0xb8));
  painter.drawEllipse(QPointF(kCentre, 94), 31, 30);

  // One closed outline: up the left side, over the crown with its two spikes, down the right side,
  // then back along the zigzag fringe across the forehead.
  QPainterPath hair;
  hair.moveTo(62, 100);
  hair.quadTo(54, 64, 82, 56);
  hair.lineTo(80, 44);
  hair.lineTo(94, 54);
  hair.lineTo(104, 42);
  hair.lineTo(108, 57);
  hair.quadTo(134, 64, 126, 100);
  hair.quadTo(122, 82, 110, 78);
  hair.lineTo(104, 86);
  hair.lineTo(98, 77);
  hair.lineTo(90, 87);
  hair.lineTo(84, 77);
  hair.quadTo(68, 80, 62, 100);
  hair.closeSubpath();
  painter.setPen(QPen(outline, 1.2));
  painter.setBrush(QColor(0x5a, 0x36, 0x24));
  painter.drawPath(hair);

  // A blue headband across the fringe, its knot trailing on the left.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x2f, 0x6c, 0xd6));
  QPainterPath band;
  band.moveTo(63, 78);
  // A quadratic curve goes only halfway to its control point: the upper edge's middle is at (78 +
  // 2 x 64 + 78) / 4 = 71 and the lower edge's at 76.5, so the band stays 5 to 6 pixels high.
  band.quadTo(94, 64, 125, 78);
  band.lineTo(126, 83);
  band.quadTo(94, 70, 62, 83);
  band.closeSubpath();
  painter.drawPath(band);
  painter.drawPolygon(QPolygonF({QPointF(64, 80), QPointF(52, 90), QPointF(57, 92)}));

  for (double x : {kCentre - 11, kCentre + 11}) {
    painter.setBrush(QColor(0x2b, 0x22, 0x3a));
    painter.drawEllipse(QPointF(x, 100), 3.8, 5.2);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(x - 1.3, 98), 1.5, 1.6);
    painter.setBrush(QColor(255, 128, 128, 110));
    // The cheeks shift outwards, to x 77 and 111, while the glints above shift left on both eyes.
    painter.drawEllipse(QPointF(x + (x < kCentre ? -6 : 6), 110), 5, 3);
  }

  QPainterPath smile;
  smile.moveTo(kCentre - 5, 111);
  smile.quadTo(kCentre, 116, kCentre + 5, 111);
  painter.setPen(QPen(QColor(0xa0, 0x4a, 0x30), 1.6, Qt::SolidLine, Qt::RoundCap));
  // Without this the painter would fill the open curve with the cheek colour left from the loop.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(smile);
}

// The order decides what covers what: the tunic hides the tops of the legs, the boots their ends,
// and the head, drawn last, overlaps the collar by four pixels.
void DrawCharacter(QPainter& painter) {
  const QColor outline(0x2a, 0x2a, 0x3a);
  const QColor skin(0xff, 0xdc, 0xb8);

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 55));
  painter.drawEllipse(QPointF(kCentre, 198), 32, 5);

  // The cape, behind everything else.
  painter.setPen(QPen(QColor(0x7d, 0x1d, 0x17), 1.2));
  painter.setBrush(QColor(0xc9, 0x3a, 0x2f));
  painter.drawPolygon(QPolygonF({QPointF(76, 122), QPointF(112, 122), QPointF(126, 186),
                                 QPointF(94, 180), QPointF(62, 186)}));

  painter.setPen(QPen(outline, 1));
  painter.setBrush(QColor(0x2c, 0x3e, 0x66));
  painter.drawRect(QRectF(83, 170, 10, 18));
  painter.drawRect(QRectF(96, 170, 10, 18));
  painter.setBrush(QColor(0x6b, 0x42, 0x26));
  painter.drawRoundedRect(QRectF(79, 185, 15, 10), 4, 4);
  painter.drawRoundedRect(QRectF(95, 185, 15, 10), 4, 4);

  QLinearGradient tunic(72, 0, 116, 0);
  tunic.setColorAt(0, QColor(0x4a, 0x8a, 0xea));
  tunic.setColorAt(1, QColor(0x2c, 0x62, 0xc4));
  painter.setBrush(tunic);
  painter.drawRoundedRect(QRectF(73, 120, 42, 56), 11, 11);
  painter.setBrush(QColor(0x7a, 0x4b, 0x24));
  painter.drawRect(QRectF(73, 158, 42, 6));
  painter.setBrush(QColor(0xf1, 0xc4, 0x0f));
  painter.drawRect(QRectF(90, 157, 8, 8));

  // Left arm hangs down; the right one holds the sword up.
  painter.setBrush(QColor(0x2f, 0x64, 0xb8));
  painter.drawRoundedRect(QRectF(62, 124, 13, 34), 6, 6);
  painter.drawRoundedRect(QRectF(113, 122, 13, 30), 6, 6);
  DrawSword(painter, QPointF(121, 150));
  // The hands follow the sword so that the right one closes over its grip. The outline pen is the
  // one set for the legs, which DrawSword's restore brought back.
  painter.setBrush(skin);
  painter.drawEllipse(QPointF(68, 160), 6, 6);
  painter.drawEllipse(QPointF(120, 152), 6, 6);

  DrawHead(painter);
}

// Draws one name and its bar, `top` being the bar's upper edge. `filled` is the full share, from 0
// to 1.
void DrawBar(QPainter& painter, const QString& name, double top, double filled,
             const QColor& light, const QColor& dark) {
  QFont font = QGuiApplication::font();
  // A size in pixels keeps the text the same height whatever the screen's resolution.
  font.setPixelSize(9);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(0xdd, 0xe6, 0xff));
  painter.drawText(QRectF(14, top - 3, 28, 12), Qt::AlignLeft | Qt::AlignVCenter, name);

  const QRectF track(42, top, 130, 7);
  painter.setPen(QPen(QColor(0x0a, 0x0f, 0x24), 1));
  painter.setBrush(QColor(0x14, 0x1b, 0x3a));
  painter.drawRoundedRect(track, 3, 3);
  QLinearGradient fill(0, top, 0, top + 7);
  fill.setColorAt(0, light);
  fill.setColorAt(1, dark);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  // One pixel inside the track on each side, so its border stays visible: 0.82 fills 128 x 0.82,
  // about 105 pixels.
  painter.drawRoundedRect(
      QRectF(track.left() + 1, top + 1, (track.width() - 2) * filled, 5), 2.5, 2.5);
}

// The panel ends at x 182 and y 280, within the part the picture box shows. Its slightly
// transparent fill lets the grass shine through.
void DrawStatusPanel(QPainter& painter) {
  const QRectF panel(6, 210, 176, 70);
  painter.setPen(QPen(QColor(0xe3, 0xc3, 0x5a), 1.5));
  painter.setBrush(QColor(22, 30, 62, 228));
  painter.drawRoundedRect(panel, 6, 6);

  QFont font = QGuiApplication::font();
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(14, 214, 100, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("푸른돌"));
  painter.setPen(QColor(0xf5, 0xd2, 0x5c));
  painter.drawText(QRectF(100, 214, 72, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Lv. 42"));

  // The bars are 14 pixels apart, and the last ends at 271, above the panel's lower edge.
  DrawBar(painter, QStringLiteral("HP"), 236, 0.82, QColor(0xff, 0x7a, 0x6e),
          QColor(0xc0, 0x2f, 0x24));
  DrawBar(painter, QStringLiteral("MP"), 250, 0.64, QColor(0x7d, 0xb9, 0xff),
          QColor(0x2a, 0x66, 0xd0));
  DrawBar(painter, QStringLiteral("EXP"), 264, 0.37, QColor(0xff, 0xe6, 0x80),
          QColor(0xdc, 0xa4, 0x00));
}

}  // namespace

QImage DrawCharacterPicture() {
  QImage image(kCharacterPictureSize, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it is filled before anything is blended onto it.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawSky(painter);
  DrawMeadow(painter);
  DrawCharacter(painter);
  DrawStatusPanel(painter);
  return image;
}

}  // namespace kodelcalc

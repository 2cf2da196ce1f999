#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>

namespace kodelcalc {

// Splits `caption` into the lines it takes within `width` pixels, breaking
// only at blanks, as classic Windows buttons do: each line holds as many
// words as fit, a word wider than the width stands on a line of its own,
// and the blanks at a break are dropped. Widths are measured as in the
// fixed-pitch Korean UI font the captions were laid out in: half an em
// (`emPixels`) for an ASCII character or blank, a whole em for any other,
// so the captions break where they were meant to with any font.
//   "천명 경험치  계 산", em 12, width 85 -> "천명 경험치", "계 산"
QStringList WrapAtBlanks(const QString& caption, int emPixels, int width);

// A push button whose caption wraps onto several lines within its width.
// text() and the accessible name stay the exact caption; only the painting
// breaks it into lines.
class WrappingPushButton : public QPushButton {
  Q_OBJECT

 public:
  explicit WrappingPushButton(const QString& caption, QWidget* parent = nullptr);

  // The caption as painted, one entry per line.
  QStringList PaintedLines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect CaptionRect() const;
};

}  // namespace kodelcalc

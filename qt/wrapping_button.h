#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>

namespace kodelcalc {

// A push button whose caption wraps onto several lines within its width, at
// blanks only (WrapAtBlanks). text() and the accessible name stay the exact
// caption; only the painting breaks it into lines.
class WrappingPushButton : public QPushButton {
  Q_OBJECT

 public:
  explicit WrappingPushButton(const QString& caption, QWidget* parent = nullptr);

  // The caption as painted, one entry per line, centred in CaptionRect():
  // the area inside the bevel.
  QStringList PaintedLines() const;
  QRect CaptionRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kodelcalc

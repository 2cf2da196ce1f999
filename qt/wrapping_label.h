#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

class QPaintEvent;

namespace kodelcalc {

// A label whose text runs over as many lines as its width needs, broken at
// blanks only (WrapAtBlanks, as wide as its font draws them), from its top
// left corner. text() and the accessible name stay the exact text; only the
// painting breaks it, where Qt's own wrapping would break inside words.
class WrappingLabel : public QLabel {
  Q_OBJECT

 public:
  explicit WrappingLabel(const QString& text, QWidget* parent = nullptr);

  // The text as painted, one entry per line.
  QStringList PaintedLines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kodelcalc

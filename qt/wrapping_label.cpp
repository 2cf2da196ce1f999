#include "qt/wrapping_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <span>
#include <string>
#include <vector>

#include "qt/text.h"
#include "ui/caption_wrap.h"

namespace kodelcalc {

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
}

QStringList WrappingLabel::PaintedLines() const {
  const QFontMetrics metrics(font());
  const std::vector<std::string> lines =
      WrapAtBlanks(ToUtf8(text()), contentsRect().width(), [&metrics](std::string_view line) {
        // As wide as the painter lays the line out, to the pixel.
        return metrics.boundingRect(QRect(), Qt::TextSingleLine, FromUtf8(line)).width();
      });
  return FromUtf8(std::span<const std::string>(lines));
}

void WrappingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignTop, palette(),
                        isEnabled(), PaintedLines().join(u'\n'), foregroundRole());
}

}  // namespace kodelcalc

#include "qt/wrapping_button.h"

#include <QFontInfo>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <span>
#include <string>

#include "qt/text.h"
#include "ui/caption_wrap.h"

namespace kodelcalc {

WrappingPushButton::WrappingPushButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

QRect WrappingPushButton::CaptionRect() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

QStringList WrappingPushButton::PaintedLines() const {
  const std::vector<std::string> lines =
      WrapAtBlanks(ToUtf8(text()), QFontInfo(font()).pixelSize(), CaptionRect().width());
  return FromUtf8(std::span<const std::string>(lines));
}

void WrappingPushButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();  // bevel and focus frame only; the caption follows
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.drawItemText(CaptionRect(), Qt::AlignCenter, palette(), isEnabled(),
                       PaintedLines().join(u'\n'), QPalette::ButtonText);
}

}  // namespace kodelcalc

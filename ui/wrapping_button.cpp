/*
 * Paints a push button whose caption breaks by nominal character widths, not by the glyphs drawn.
 * On each paint the style first draws the button without text; PaintedLines then passes the
 * caption, the font's pixel size and the width of the style's contents rectangle to WrapAtBlanks,
 * and the lines are drawn over it. Nothing is cached, so a new caption, font or size takes effect
 * at the next paint.
 */
#include "ui/wrapping_button.h"

#include <QFontInfo>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kodelcalc {
namespace {

QString WithoutTrailingBlanks(QString text) {
  while (text.endsWith(u' ')) text.chop(1);
  return text;
}

// Halving comes last, so an odd em loses at most half a pixel per text: 11 half ems at 13 pixels
// give 143 / 2 = 71. A surrogate pair counts once, by its high half.
int CellWidth(const QString& text, int emPixels) {
  int halfEms = 0;
  for (const QChar c : text) {
    if (c.isLowSurrogate()) continue;
    halfEms += c.unicode() < 0x80 ? 1 : 2;
  }
  return halfEms * emPixels / 2;
}

}  // namespace

QStringList WrapAtBlanks(const QString& caption, int emPixels, int width) {
  const QString text = caption.trimmed();
  QStringList lines;
  qsizetype lineStart = 0;
  qsizetype lastFit = -1;  // end of the longest prefix that fits, at a blank
  qsizetype i = 0;
  while (i <= text.size()) {
    const bool atBreak = i == text.size() || text[i] == u' ';
    if (atBreak) {
      const QString candidate =
          WithoutTrailingBlanks(text.mid(lineStart, i - lineStart));
      // With lastFit < 0 the line's first word is taken even if too wide, which guarantees
      // progress.
      if (CellWidth(candidate, emPixels) <= width || lastFit < 0) {
        lastFit = i;
      } else {
        lines << WithoutTrailingBlanks(text.mid(lineStart, lastFit - lineStart));
        lineStart = lastFit;
        while (lineStart < text.size() && text[lineStart] == u' ') ++lineStart;
        lastFit = -1;
        // Rescans from the word that overflowed. In the header's example the blank at 9 measures
        // 90 > 85, so the line ends at 7 and scanning resumes at 8.
        i = lineStart;
        continue;
      }
    }
    ++i;
  }
  // An empty caption still yields one empty line.
  if (lineStart < text.size() || lines.isEmpty()) {
    lines << text.mid(lineStart);
  }
  return lines;
}

WrappingPushButton::WrappingPushButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

QRect WrappingPushButton::CaptionRect() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

QStringList WrappingPushButton::PaintedLines() const {
  // QFont::pixelSize() is -1 for a font set in points; QFontInfo gives the size in use.
  return WrapAtBlanks(text(), QFontInfo(font()).pixelSize(), CaptionRect().width());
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

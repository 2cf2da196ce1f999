/*
 * Turns a wrapping label into something that can be clicked or triggered from the keyboard. A left
 * press and its release work as a pair through pressed_, keys act at once, and both paths end in
 * activated().
 */
#include "qt/link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace kodelcalc {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : WrappingLabel(text, parent) {
  setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    WrappingLabel::mousePressEvent(event);
    return;
  }
  pressed_ = true;
  event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    WrappingLabel::mouseReleaseEvent(event);
    return;
  }
  // The release counts only if the press began here and the pointer is still inside, so dragging
  // off the label cancels the click.
  const bool clicked = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (clicked) emit activated();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      event->accept();
      // A held key repeats, yet activates just once.
      if (!event->isAutoRepeat()) emit activated();
      return;
    default:
      WrappingLabel::keyPressEvent(event);
  }
}

void LinkLabel::paintEvent(QPaintEvent* event) {
  WrappingLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace kodelcalc

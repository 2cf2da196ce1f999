#pragma once

#include "qt/wrapping_label.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace kodelcalc {

// A label that acts when it is clicked and otherwise looks like any other
// label (a WrappingLabel): no underline, colour or pointer of its own marks
// it. A left click (pressed and released on the label) emits activated();
// so do Enter and Space while it holds the focus, which it takes from Tab
// only, not from the mouse. The style draws its focus frame, as it does
// for buttons, once the keyboard has moved the focus.
class LinkLabel : public WrappingLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  void activated();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressed_ = false;  // the left button went down on this label
};

}  // namespace kodelcalc

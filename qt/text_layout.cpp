#include "qt/text_layout.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

#include "qt/wrapping_button.h"
#include "qt/wrapping_label.h"

namespace kodelcalc {
namespace {

// A line edit keeps this much room left and right of its text.
constexpr int kLineEditMargin = 2;

// The room between `control`'s edges and `area`, in its own coordinates.
Insets InsetsOf(const QWidget& control, const QRect& area) {
  return Insets{area.left(), area.top(), control.width() - area.right() - 1,
                control.height() - area.bottom() - 1};
}

MeasuredControl Lines(const QWidget& control, const PixelRect& box, const QRect& area,
                      const QStringList& lines, Qt::Alignment alignment,
                      TextAlignment fitted) {
  const QSize size = control.fontMetrics()
                         .boundingRect(area, static_cast<int>(alignment.toInt()), lines.join(u'\n'))
                         .size();
  return MeasuredControl{box, InsetsOf(control, area), size.width(), size.height(),
                         static_cast<int>(lines.size()), fitted};
}

// One line of `text` in `area`, centred from top to bottom as Qt's line
// edits, option buttons and frames draw it.
MeasuredControl OneLine(const QWidget& control, const PixelRect& box, const QRect& area,
                        const QString& text) {
  const QFontMetrics metrics = control.fontMetrics();
  return MeasuredControl{box, InsetsOf(control, area), metrics.horizontalAdvance(text),
                         metrics.height(), 1, TextAlignment::MiddleLeft};
}

}  // namespace

QRect TextArea(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.rect();
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                      : 0;
  option.state |= QStyle::State_Sunken;
  return edit.style()
      ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
      .marginsRemoved(edit.textMargins());
}

QRect TextArea(const QRadioButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  return button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
}

QRect TitleArea(const QGroupBox& frame) {
  QStyleOptionGroupBox option;
  option.initFrom(&frame);
  option.text = frame.title();
  option.lineWidth = 1;
  option.textAlignment = frame.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  return frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                       &frame);
}

MeasuredControl MeasureText(const QWidget& control, ControlKind kind, const PixelRect& box) {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::LinkLabel: {
      const auto& label = static_cast<const WrappingLabel&>(control);
      QRect area = label.contentsRect();
      area.setHeight(1 << 16);
      MeasuredControl measured = Lines(label, box, area, label.PaintedLines(),
                                       Qt::AlignLeft | Qt::AlignTop, TextAlignment::TopLeft);
      measured.insets = InsetsOf(label, label.contentsRect());
      return measured;
    }
    case ControlKind::Button: {
      const auto& button = static_cast<const WrappingPushButton&>(control);
      return Lines(button, box, button.CaptionRect(), button.PaintedLines(), Qt::AlignCenter,
                   TextAlignment::Centre);
    }
    case ControlKind::TextBox: {
      // Its line keeps a little room left and right.
      const auto& edit = static_cast<const QLineEdit&>(control);
      return OneLine(edit, box, TextArea(edit).adjusted(kLineEditMargin, 0, -kLineEditMargin, 0),
                     edit.text());
    }
    case ControlKind::ComboBox: {
      // Its line edit, without a frame, where the style puts the text field.
      const auto& combo = static_cast<const QComboBox&>(control);
      const QLineEdit* edit = combo.lineEdit();
      if (edit == nullptr) break;
      return OneLine(combo, box,
                     TextArea(*edit)
                         .adjusted(kLineEditMargin, 0, -kLineEditMargin, 0)
                         .translated(edit->pos()),
                     combo.currentText());
    }
    case ControlKind::OptionButton: {
      const auto& button = static_cast<const QRadioButton&>(control);
      return OneLine(button, box, TextArea(button), button.text());
    }
    case ControlKind::Frame: {
      const auto& frame = static_cast<const QGroupBox&>(control);
      MeasuredControl measured = OneLine(frame, box, TitleArea(frame), frame.title());
      measured.alignment = TextAlignment::TopLeft;
      measured.insets.bottom = 0;
      return measured;
    }
    case ControlKind::ListBox:
    case ControlKind::Picture:
      break;
  }
  return MeasuredControl{box, {}, 0, 0, 0, TextAlignment::TopLeft};
}

}  // namespace kodelcalc

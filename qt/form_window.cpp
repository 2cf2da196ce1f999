#include "qt/form_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <optional>
#include <utility>
#include <vector>

#include "qt/choice_combo_box.h"
#include "qt/link_label.h"
#include "qt/message_box.h"
#include "qt/result_list.h"
#include "qt/single_line_validator.h"
#include "qt/text.h"
#include "qt/text_layout.h"
#include "qt/window_frame.h"
#include "qt/wrapping_button.h"
#include "qt/wrapping_label.h"
#include "ui/screen_fit.h"
#include "ui/text_fit.h"
#include "ui/twips.h"

namespace kodelcalc {
namespace {

QRect PixelsOf(const TwipsRect& twips) {
  const PixelRect pixels = ToPixels(twips);
  return QRect(pixels.left, pixels.top, pixels.width, pixels.height);
}

QSize PixelsOf(const TwipsSize& twips) {
  return QSize(TwipsToPixels(twips.width), TwipsToPixels(twips.height));
}

// A frame whose caption sits on its top line, as in classic Windows forms,
// so that option buttons placed just below the caption stay inside it.
void StyleFrame(QGroupBox& frame) {
  // The top margin lowers the border by 6 pixels while the caption is placed from the margin's
  // edge, so it straddles the line. Its window-coloured background hides the line behind it.
  frame.setStyleSheet(QStringLiteral(
      "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; left: 6px;"
      " padding: 0px 2px; background-color: palette(window); }"));
}

}  // namespace

QtFormWindow::QtFormWindow(Form& form, std::function<void(Form&)> closed)
    : form_(form), closed_(std::move(closed)) {
  const FormDescription& description = form.Description();
  SetFixedWindowFrame(*this, FromUtf8(description.name), FromUtf8(description.title),
                      PixelsOf(description.client));

  // A frame has to exist before the controls inside it, because Build looks up the parent in
  // controls_ and would otherwise get null.
  for (const Control* control : CreationOrder(description)) {
    QWidget* widget = Build(*control);
    widget->setObjectName(FromUtf8(control->name));
    controls_.emplace(std::string(control->name), widget);
  }

  // Labels name the inputs that follow them, for screen readers.
  for (const Control& control : description.controls) {
    if (control.namedBy.empty()) continue;
    // Null when the naming control is not a label, in which case the pair is skipped.
    auto* label = qobject_cast<QLabel*>(ControlNamed(control.namedBy));
    QWidget* input = ControlNamed(control.name);
    if (label == nullptr || input == nullptr) continue;
    label->setBuddy(input);
    // Screen readers on Windows would otherwise name an editable list by
    // its text, which changes with each pick.
    if (control.kind == ControlKind::ComboBox) input->setAccessibleName(label->text());
  }

  // Qt's Tab stops at a frame's checked option button alone.
  QWidget* previous = nullptr;
  // Links the widgets in pairs, A to B and then B to C, which makes the whole chain. The first one
  // starts with the focus.
  for (const Control* control : TabOrder(description)) {
    QWidget* widget = ControlNamed(control->name);
    if (previous == nullptr) {
      widget->setFocus();
    } else {
      setTabOrder(previous, widget);
    }
    previous = widget;
  }

  // Attached last, so that every control can already be found by name if the form uses the window
  // at once.
  form.Attach(*this);
}

QtFormWindow::~QtFormWindow() = default;

QWidget* QtFormWindow::Build(const Control& control) {
  const QString text = FromUtf8(InitialText(control, form_.Services().separators()));
  const QRect pixels = PixelsOf(control.twips);
  QWidget* parent = control.frame.empty() ? this : ControlNamed(control.frame);
  switch (control.kind) {
    case ControlKind::Label: {
      auto* label = new WrappingLabel(text, parent);
      label->setGeometry(pixels);
      return label;
    }
    case ControlKind::LinkLabel: {
      auto* link = new LinkLabel(text, parent);
      link->setGeometry(pixels);
      // Screen readers read the text as the name; the description says
      // where it leads.
      link->setAccessibleDescription(FromUtf8(LinkDescription(control)));
      connect(link, &LinkLabel::activated, this, [this, &control] { form_.Click(control); });
      return link;
    }
    case ControlKind::TextBox: {
      auto* box = new QLineEdit(parent);
      box->setValidator(new SingleLineValidator(box));
      box->setText(text);
      box->setGeometry(pixels);
      box->setTextMargins(0, 0, 0, 0);
      connect(box, &QLineEdit::returnPressed, this,
              [this, &control] { form_.EnterPressed(control); });
      return box;
    }
    case ControlKind::Button: {
      auto* button = new WrappingPushButton(text, parent);
      button->setAutoDefault(false);
      button->setGeometry(pixels);
      connect(button, &QPushButton::clicked, this, [this, &control] { form_.Click(control); });
      return button;
    }
    case ControlKind::ListBox: {
      auto* list = new QtResultList(parent);
      list->setGeometry(pixels);
      return list;
    }
    case ControlKind::ComboBox: {
      auto* box = new ChoiceComboBox(text, parent);
      box->setValidator(new SingleLineValidator(box));
      box->setGeometry(pixels);
      connect(box, &QComboBox::activated, this, [this, &control] { form_.Click(control); });
      connect(box, &ChoiceComboBox::enterPressed, this,
              [this, &control] { form_.EnterPressed(control); });
      return box;
    }
    case ControlKind::Frame: {
      auto* frame = new QGroupBox(text, parent);
      frame->setGeometry(pixels);
      StyleFrame(*frame);
      return frame;
    }
    case ControlKind::OptionButton: {
      auto* button = new QRadioButton(text, parent);
      button->setGeometry(pixels);
      button->setChecked(StartsSelected(form_.Description(), control));
      return button;
    }
    case ControlKind::Picture: {
      auto* picture = new QLabel(parent);
      picture->setGeometry(pixels);
      picture->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      picture->setPixmap(QPixmap(QStringLiteral(":/") + text));
      return picture;
    }
  }
  return new QWidget(parent);
}

// Null for an unknown name. The accessors below pass that through qobject_cast, which returns null
// for null, so an unknown name and a control of the wrong kind end the same way.
QWidget* QtFormWindow::ControlNamed(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

void QtFormWindow::Place() {
  // Until it is shown, the window has no frame that Qt knows of (the
  // window manager adds it, or none), so it is placed as a frame of its
  // client area alone; once shown, FitOnItsScreen keeps the real frame on
  // its screen.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
  const std::optional<ScreenRect> placed = PlacedFrame(
      form_.Description(), FrameSize{width(), height(), 0, 0},
      ScreenRect{area.left(), area.top(), area.width(), area.height()}, std::nullopt);
  if (!placed) return;  // where the window manager puts it
  setGeometry(QRect(placed->left, placed->top, width(), height()));
  fitPending_ = true;
}

// The frame geometry equals the client geometry until the window system has reported a frame. With
// a border of 4 and a title of 24, a 300 by 200 client area at (100, 100) is then estimated as a
// 308 by 232 frame at (96, 72).
QRect QtFormWindow::FrameOrEstimate() const {
  const QRect frame = frameGeometry();
  if (frame != geometry()) return frame;
  // No frame known yet: a title bar and borders as the style draws them.
  const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
  const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  return frame.adjusted(-border, -border - title, border, border);
}

// Picks the screen under the frame's centre, or the window's own when the centre is on none, and
// moves the window by the difference between the fitted and the present frame. Where the window
// system never reports a frame, fitPending_ stays set and each Show fits again.
void QtFormWindow::FitOnItsScreen() {
  const bool frameKnown = frameGeometry() != geometry();
  const QRect frame = FrameOrEstimate();
  const QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (screen == nullptr) screen = this->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const ScreenRect fitted =
      FitOnScreen(ScreenRect{frame.left(), frame.top(), frame.width(), frame.height()},
                  ScreenRect{area.left(), area.top(), area.width(), area.height()});
  const QPoint shift = QPoint(fitted.left, fitted.top) - frame.topLeft();
  // The client area moves by the same amount as the frame: a frame top corrected from -28 to 0
  // lowers both by 28.
  if (!shift.isNull()) setGeometry(geometry().translated(shift));
  // Fitted with an estimate of the frame: again once the real one is known.
  fitPending_ = !frameKnown;
}

// Measures all texts, lets the layout function work out new boxes, then applies those that
// changed. The three vectors run in parallel: index i is the same control in each.
void QtFormWindow::FitTexts() {
  const FormDescription& description = form_.Description();
  std::vector<QWidget*> widgets;
  std::vector<QPoint> origins;  // of each control's parent in the window
  std::vector<MeasuredControl> measured;
  for (const Control& control : description.controls) {
    QWidget* widget = ControlNamed(control.name);
    if (widget == nullptr) continue;
    // Boxes are compared in window coordinates, because controls in a frame are placed relative to
    // it: one at (10, 20) in a frame at (100, 50) is measured at (110, 70). The origin is
    // subtracted again before the new box is set.
    const QPoint origin = widget->parentWidget()->mapTo(this, QPoint(0, 0));
    const QRect box = widget->geometry().translated(origin);
    widgets.push_back(widget);
    origins.push_back(origin);
    measured.push_back(MeasureText(*widget, control.kind,
                                   PixelRect{box.x(), box.y(), box.width(), box.height()}));
  }
  // Qualified because the member function of the same name hides the free one.
  const FittedLayout fitted = kodelcalc::FitTexts(measured, height());
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const PixelRect& box = fitted.controls[i].box;
    if (box == measured[i].box) continue;
    widgets[i]->setGeometry(QRect(box.left, box.top, box.width, box.height).translated(-origins[i]));
  }
  // Moves the minimum and maximum height along with the window, so it stays fixed at the new size.
  if (fitted.clientHeight != height()) setFixedSize(width(), fitted.clientHeight);
}

bool QtFormWindow::eventFilter(QObject* watched, QEvent* event) {
  // The texts are measured when the window is first on the screen, not as
  // it is built: the first text measured loads the font database, which
  // would hold back the window's appearance. It is laid out before its
  // first paint.
  if (watched == windowHandle() && event->type() == QEvent::Expose && !textsFitted_) {
    // Set before the layout, so that an Expose arriving while FitTexts resizes the window cannot
    // start it again.
    textsFitted_ = true;
    windowHandle()->removeEventFilter(this);
    FitTexts();
  }
  return QWidget::eventFilter(watched, event);
}

// Lets QWidget handle the event first, then acts on the resulting state. Show makes the first fit,
// often with an estimated frame, and a later Move repeats it once the real frame is known.
bool QtFormWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
      // Expose goes to the QWindow rather than to this widget, hence the filter. The handle is
      // there by the time of Show.
      if (!textsFitted_ && windowHandle() != nullptr) windowHandle()->installEventFilter(this);
      if (fitPending_) FitOnItsScreen();
      break;
    case QEvent::Move:
      if (fitPending_ && isVisible() && frameGeometry() != geometry()) FitOnItsScreen();
      break;
    default:
      break;
  }
  return handled;
}

// For a drop-down list this is what its text field shows, so it may be typed text or the prompt
// rather than an entry. Other kinds and unknown names give "".
std::string QtFormWindow::Text(std::string_view control) const {
  QWidget* widget = ControlNamed(control);
  if (auto* box = qobject_cast<QLineEdit*>(widget)) return ToUtf8(box->text());
  if (auto* list = qobject_cast<QComboBox*>(widget)) return ToUtf8(list->currentText());
  return {};
}

// False also for an unknown name or a control that is no option button.
bool QtFormWindow::IsSelected(std::string_view control) const {
  auto* button = qobject_cast<QRadioButton*>(ControlNamed(control));
  return button != nullptr && button->isChecked();
}

void QtFormWindow::AddEntries(std::string_view control,
                              std::span<const std::string_view> entries) {
  if (auto* box = qobject_cast<ChoiceComboBox*>(ControlNamed(control))) {
    box->AddEntries(FromUtf8(entries));
  }
}

void QtFormWindow::AppendLines(std::string_view control,
                               std::span<const std::string> lines) {
  if (auto* list = qobject_cast<QtResultList*>(ControlNamed(control))) {
    list->AppendLines(FromUtf8(lines));
  }
}

// Empty both for an empty list and for a name that is no result list.
std::vector<std::string> QtFormWindow::Lines(std::string_view control) const {
  std::vector<std::string> lines;
  auto* list = qobject_cast<QtResultList*>(ControlNamed(control));
  if (list == nullptr) return lines;
  for (const QString& line : list->Lines()) lines.push_back(ToUtf8(line));
  return lines;
}

void QtFormWindow::ShowMessage(const Message& message) {
  kodelcalc::ShowMessage(this, message);
}

void QtFormWindow::Close() { close(); }

// Close and the user's own closing of the window both arrive here, so closed_ hears of either. It
// may be empty, and then nobody is told.
void QtFormWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (closed_) closed_(form_);
}

}  // namespace kodelcalc

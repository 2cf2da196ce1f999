/*
 * Drives the program's real windows with synthetic mouse and key events and reads back what they
 * show. A fixture builds a QtProgram, which opens the main window; OpenFrom then clicks a button
 * there and looks the new window up by objectName. A modal box can hold up the action that raised
 * it, so such an action is passed to AnswerMessages, whose timer answers from inside the wait.
 * Closing a window only posts some of the work, and Settle has to run before the next step relies
 * on it.
 */
#include "test_program.h"

#include "app/kocalc.h"
#include "expected_layouts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace kodelcalc::testing {

std::vector<ShownMessage> AnswerMessages(const std::function<void()>& action, Answer answer) {
  std::vector<ShownMessage> shown;
  // The last box answered, set before the answer is sent, so a tick that finds it still open does
  // not record it twice. A QPointer turns null when the box is destroyed, so a later box at the
  // same address still counts as new.
  QPointer<QMessageBox> answered;
  std::vector<QPointer<QWidget>> releaseIn;  // the owners of boxes closed by Enter
  QTimer watcher;
  watcher.setInterval(5);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box == answered || !box->isVisible()) return;
    answered = box;
    // Read in full before the answer, which may close the box.
    ShownMessage message{box->windowTitle(), box->text(), box->icon(), {},
                         box->parentWidget(), box->isModal()};
    for (QAbstractButton* button : box->buttons()) message.buttons << button->text();
    shown.push_back(message);
    if (answer == Answer::Click) {
      QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
      return;
    }
    QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key_Return, QStringLiteral("\r"),
                        Qt::NoModifier);
    releaseIn.emplace_back(box->parentWidget());
  });
  watcher.start();
  action();
  // The releases, with the watcher still answering whatever they raise.
  for (std::size_t i = 0; i < releaseIn.size(); ++i) {
    // A copy, and a loop by index: the release below may raise another box, and the watcher then
    // appends its owner to this vector, which can move the elements. The loop reaches such late
    // entries too.
    const QPointer<QWidget> owner = releaseIn[i];
    // Null when the box had no parent or the parent has been destroyed since; no release is sent
    // then.
    if (owner.isNull()) continue;
    Reactivate(*owner->window());
    QWidget* focused = QApplication::focusWidget();
    QTest::sendKeyEvent(QTest::Release, focused != nullptr ? focused : owner.data(),
                        Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
    Settle();
  }
  watcher.stop();
  return shown;
}

// The count check is not fatal: with no box the caller gets an empty ShownMessage, with several
// the first.
ShownMessage OnlyMessage(const std::function<void()>& action) {
  const std::vector<ShownMessage> shown = AnswerMessages(action);
  EXPECT_EQ(shown.size(), 1u) << "expected exactly one message box";
  return shown.empty() ? ShownMessage{} : shown.front();
}

// Hidden windows are skipped, so one that is closed but not yet deleted is not found.
QWidget* OpenTopLevel(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->objectName() == QLatin1String(name)) {
      return widget;
    }
  }
  return nullptr;
}

int CountOpen(const char* name) {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->objectName() == QLatin1String(name)) {
      ++count;
    }
  }
  return count;
}

// The assertion leaves only this function; the calling test runs on with the failure recorded.
void Click(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

void Click(const QWidget& window, const char* name) {
  Click(Find<QAbstractButton>(window, name));
}

void TypeText(QWidget* target, const QString& text) {
  ASSERT_NE(target, nullptr);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // Printable ASCII goes as real key clicks; control characters fall through and are sent as
    // text.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
      QTest::keyClick(target, c.toLatin1());
      continue;
    }
    // Hangul and other text arrive as committed characters, one key press
    // each (a surrogate pair together), as an input method delivers them.
    const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, length),
                        Qt::NoModifier);
    // The loop adds the other one. For a letter and then a surrogate pair, i goes 0, 1, then 2
    // here and 3 at the loop's end.
    i += length - 1;
  }
}

void TypeOver(QLineEdit* box, const QString& text) {
  ASSERT_NE(box, nullptr);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  TypeText(box, text);
  // Catches characters the box refused or cut off, for example by a length limit.
  EXPECT_EQ(box->text(), text);
}

void TypeOver(const QWidget& window, const char* name, const QString& text) {
  TypeOver(Find<QLineEdit>(window, name), text);
}

QWidget* OpenFrom(const QWidget& main, std::string_view name) {
  const std::string button(ExpectedWindowNamed(name).openedBy);
  Click(main, button.c_str());
  // Looked up without waiting, so the click itself must have made the window visible; only its
  // exposure is waited for. A window that is not exposed in time is still returned, with a
  // failure.
  QWidget* window = OpenTopLevel(std::string(name).c_str());
  EXPECT_NE(window, nullptr) << button << " opened no " << name;
  if (window != nullptr && !QTest::qWaitForWindowExposed(window)) {
    ADD_FAILURE() << name << " was not shown";
  }
  return window;
}

void PickWithMouse(QComboBox* box, const QString& entry) {
  ASSERT_NE(box, nullptr);
  const int row = box->findText(entry, Qt::MatchExactly);
  ASSERT_GE(row, 0) << "no entry " << entry.toStdString();
  // Four pixels in from the right edge at half height: a box of 100 by 20 is clicked at (96, 10),
  // on the arrow and not in the text field.
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                    QPoint(box->width() - 4, box->height() / 2));
  QAbstractItemView* view = box->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }))
      << "the list did not open";
  // The opened list ignores a release that follows the opening click within
  // the double-click time; a person takes longer to reach the entry.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to the
  // view.
  const QRect item = view->visualRect(view->model()->index(row, box->modelColumn()));
  QTest::mouseMove(view->viewport(), item.center());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }))
      << "the list did not close";
}

void TypeOver(QComboBox* box, const QString& text) {
  ASSERT_NE(box, nullptr);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  TypeText(box, text);
  EXPECT_EQ(box->currentText(), text);
}

void PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, key, modifiers);
}

void Reactivate(QWidget& window) {
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) ADD_FAILURE() << "window did not become active";
}

QStringList FocusSequence(QWidget& window, int presses) {
  QStringList names;
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) {
    ADD_FAILURE() << "window did not become active";
    return names;
  }
  // Runs presses + 1 times: with 2 presses it notes three names and sends Tab after the first two.
  // Without a focused control it notes "(none)" and sends no Tab.
  for (int i = 0; i <= presses; ++i) {
    QWidget* focused = QApplication::focusWidget();
    names << (focused == nullptr ? QStringLiteral("(none)") : focused->objectName());
    if (focused != nullptr && i < presses) QTest::keyClick(focused, Qt::Key_Tab);
  }
  return names;
}

QString ShownText(const QWidget& control) {
  if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (auto* box = qobject_cast<const QLineEdit*>(&control)) return box->text();
  if (auto* list = qobject_cast<const QComboBox*>(&control)) return list->currentText();
  if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  if (auto* frame = qobject_cast<const QGroupBox*>(&control)) return frame->title();
  // Any other kind of control, such as a list box, gives a null string and no failure.
  return {};
}

QStringList ListLines(const QWidget& window) {
  QStringList lines;
  auto* list = Find<QListWidget>(window, "List1");
  if (list == nullptr) return lines;
  for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
  return lines;
}

void Settle() {
  // processEvents can leave deferred deletions pending, so they are sent explicitly; the null
  // receiver means those of every object.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void CloseAllWindows() {
  // The list is a snapshot; deletions posted by a close wait for Settle, after the loop.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) widget->close();
  }
  Settle();
}

QtProgram::QtProgram() {
  // Set before the first window opens, so no close goes unreported. The lambda holds this, so the
  // object must stay where it was built.
  system.OnClosed([this](Form& form) { windows.CloseWindow(form); });
  windows.Open(std::make_unique<Kocalc>(windows));
}

// Runs before the members are destroyed, while the close handler can still use windows.
QtProgram::~QtProgram() { CloseAllWindows(); }

void MainWindowTest::SetUp() {
  program_ = std::make_unique<QtProgram>();
  main_ = OpenTopLevel("Kocalc");
  ASSERT_NE(main_, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main_));
}

void MainWindowTest::TearDown() { program_.reset(); }

void WindowFromMainTest::SetUp() {
  MainWindowTest::SetUp();
  // A fatal failure in the base SetUp returns only from there; without this check a null main_
  // could be dereferenced below.
  if (HasFatalFailure()) return;
  window_ = OpenFrom(*main_, windowName_);
  ASSERT_NE(window_, nullptr);
}

}  // namespace kodelcalc::testing

#pragma once

// Helpers that drive the real windows as a user would: find controls by
// their form names, click and type with QTest, and read and answer the
// message boxes that a press raises.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QRect>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "app/window_lifecycle.h"
#include "form_fakes.h"
#include "qt/window_system.h"
#include "test_printers.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace kodelcalc::testing {

// A message box as the user saw it.
struct ShownMessage {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  const QWidget* owner = nullptr;  // the window it belongs to
  bool modal = false;              // it blocks the input to the other windows
};

// How a message box is answered: by a click on its button, or by Enter, as
// the keyboard gives it: the key goes down on the box, and comes up once the
// box has closed, where the focus is then.
enum class Answer { Click, Enter };

// Runs `action`; each message box it raises is read and then answered.
// Returns the boxes in the order they were shown.
std::vector<ShownMessage> AnswerMessages(const std::function<void()>& action,
                                         Answer answer = Answer::Click);

// The one box `action` raises; fails the test when it raises none or more.
ShownMessage OnlyMessage(const std::function<void()>& action);

// The control named `name` inside `window`; fails the test when missing.
template <typename Control>
Control* Find(const QWidget& window, const char* name) {
  auto* control = window.findChild<Control*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << "no control " << name;
  return control;
}

// The visible top-level window whose objectName is `name`, or null.
QWidget* OpenTopLevel(const char* name);

// How many visible top-level windows have objectName `name`.
int CountOpen(const char* name);

void Click(QAbstractButton* button);
// Clicks the button named `name` in `window`.
void Click(const QWidget& window, const char* name);
// Types `text` into the focused control of `target`, key by key.
void TypeText(QWidget* target, const QString& text);
// Replaces the text of a text box by typing, as a user would.
void TypeOver(QLineEdit* box, const QString& text);
void TypeOver(const QWidget& window, const char* name, const QString& text);

// Clicks the button of the main window `main` that opens the window named
// `name` (the expected layouts say which) and returns that window, once
// shown; null (and a failure) when none opened.
QWidget* OpenFrom(const QWidget& main, std::string_view name);

// Opens the list of a drop-down box with a click on its arrow, as a user
// does, and clicks `entry` in the opened list.
void PickWithMouse(QComboBox* box, const QString& entry);
// Gives `box` the focus and replaces the text of its text field by typing.
void TypeOver(QComboBox* box, const QString& text);
// Presses and releases `key` on `target`, e.g. the control with the focus.
void PressKey(QWidget* target, Qt::Key key,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Activates `window` again and waits until it is active, as the window
// manager does once a message box it owns has closed (the offscreen
// platform leaves no window active then).
void Reactivate(QWidget& window);

// The objectNames of the controls that hold the focus when `window` is
// activated and then after each of `presses` presses of Tab.
QStringList FocusSequence(QWidget& window, int presses);

// The caption or text that a control shows: a label's or button's text, a
// text box's or editable list's text, a frame's title.
QString ShownText(const QWidget& control);

// Every line of the window's List1.
QStringList ListLines(const QWidget& window);

// Closes every top-level window and lets the destruction of those that
// delete themselves on close run, so each test starts with none open.
void CloseAllWindows();

// Lets posted deletions and events run.
void Settle();

// The program as main starts it, on the real Qt windows, with the fixed
// services of the tests (Korean separators, a fixed moment, a folder of its
// own, a recording web opener); ending the program is counted, not done.
class QtProgram {
 public:
  QtProgram();
  ~QtProgram();

  FixedServices fixed;
  int quits = 0;
  QtWindowSystem system{[this] { ++quits; }};
  WindowLifecycle windows{system, fixed.services};
};

// A test that starts as the program does, with the main window open, and
// closes every window at its end.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<QtProgram> program_;
  QPointer<QWidget> main_;
};

// A test of the window named `window`: it starts with that window opened by
// a click on its button on the main window.
class WindowFromMainTest : public MainWindowTest {
 protected:
  explicit WindowFromMainTest(const char* window) : windowName_(window) {}
  void SetUp() override;

  QPointer<QWidget> window_;

 private:
  const char* windowName_;
};

}  // namespace kodelcalc::testing

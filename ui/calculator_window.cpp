/*
 * Builds the Qt widgets of a calculator window from rectangles in twips and moves results through
 * them. A derived window creates its controls with the Add functions and hands each outcome to
 * Present, which appends lines to the list kept in resultList_. SaveResultList reads that same
 * list back through ResultLines and passes it, with the current inputs, to a ResultFileWriter.
 * AddResultList must therefore run before lines are presented or saved.
 */
#include "ui/calculator_window.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

#include "app/window_lifecycle.h"
#include "report/result_file_writer.h"
#include "ui/choice_combo_box.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/twips.h"
#include "ui/window_frame.h"

namespace kodelcalc {
namespace {

// Now, in the user's locale's short date and long time forms.
SaveMoment CurrentMoment() {
  // One reading of the clock gives both the date and the time, so a save around midnight cannot
  // pair the old day with the new time.
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale = QLocale::system();
  return SaveMoment{ToUtf8(locale.toString(now.date(), QLocale::ShortFormat)),
                    ToUtf8(locale.toString(now.time(), QLocale::LongFormat))};
}

}  // namespace

CalculatorWindow::CalculatorWindow(const char* className, const QString& title,
                                   QSize clientTwips, QWidget* parent)
    : QWidget(parent) {
  SetFixedWindowFrame(*this, className, title,
                      TwipsSize(clientTwips.width(), clientTwips.height()));
}

QLabel* CalculatorWindow::AddLabel(const char* name, const QString& text,
                                   QRect twips) {
  auto* label = new QLabel(text, this);
  label->setObjectName(QString::fromLatin1(name));
  // Keeps Qt from rendering a caption that looks like markup as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return label;
}

QLineEdit* CalculatorWindow::AddTextBox(const char* name,
                                        const QString& defaultText, QRect twips,
                                        QLabel* label) {
  auto* box = new QLineEdit(defaultText, this);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  box->setTextMargins(0, 0, 0, 0);
  // Once a plain-text label has a buddy, an "&" in its text marks a shortcut key that moves the
  // focus to the box.
  if (label != nullptr) label->setBuddy(box);
  return box;
}

ChoiceComboBox* CalculatorWindow::AddComboBox(const char* name,
                                             const QString& prompt, QRect twips,
                                             QLabel* label) {
  auto* box = new ChoiceComboBox(prompt, this);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  if (label != nullptr) {
    label->setBuddy(box);
    // Screen readers on Windows would otherwise name an editable list by its
    // text, which changes with each pick.
    box->setAccessibleName(label->text());
  }
  return box;
}

QPushButton* CalculatorWindow::AddButton(const char* name,
                                         const QString& caption, QRect twips) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(QString::fromLatin1(name));
  // In a QDialog, Enter presses an auto-default button that has the focus; turning this off keeps
  // Enter from doing so wherever the window is used.
  button->setAutoDefault(false);
  button->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return button;
}

QPushButton* CalculatorWindow::AddComputeButton(QRect twips) {
  return AddButton("Command1", QStringLiteral("계산하기"), twips);
}

QPushButton* CalculatorWindow::AddCloseButton(const char* name, QRect twips) {
  QPushButton* button = AddButton(name, QStringLiteral("닫기"), twips);
  // The window is the connection's context object, so Qt drops the connection when the window is
  // destroyed and the captured `this` is not used after that.
  connect(button, &QPushButton::clicked, this, [this] { CloseWindow(*this); });
  return button;
}

QPushButton* CalculatorWindow::AddSaveButton(QRect twips) {
  // Unlike the close button, this one is returned with no handler connected; the caller connects
  // its press.
  return AddButton("Command2", QStringLiteral("결과저장"), twips);
}

QListWidget* CalculatorWindow::AddResultList(QRect twips) {
  auto* list = new QListWidget(this);
  list->setObjectName(QStringLiteral("List1"));
  list->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  // Rows keep the order in which they were added, which ResultLines relies on to return results
  // oldest first.
  list->setSortingEnabled(false);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Present and ResultLines work on this list; a second call would redirect them to the newer one.
  // The QPointer turns null if the list is destroyed.
  resultList_ = list;
  return list;
}

void CalculatorWindow::SetTabOrder(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* widget : order) {
    // Links neighbouring pairs front to back: {A, B, C} gives A to B, then B to C. Qt wants the
    // calls in this order, since each one places its second widget after its first.
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
  // An empty order leaves the focus where it is.
  if (order.size() > 0) (*order.begin())->setFocus();
}

void CalculatorWindow::Present(const CalcOutcome& outcome) {
  if (outcome.IsMessage()) {
    ShowMessage(this, outcome.message());
    return;
  }
  for (const std::string& line : outcome.lines()) {
    // Each line becomes a row of its own at the end, so the results of earlier presses stay above
    // it.
    resultList_->addItem(FromUtf8(line));
  }
}

QStringList CalculatorWindow::ResultLines() const {
  QStringList lines;
  for (int row = 0; row < resultList_->count(); ++row) {
    lines << resultList_->item(row)->text();
  }
  return lines;
}

void CalculatorWindow::SaveResultList(const char* titlePrefix,
                                      std::initializer_list<SavedInput> inputs) {
  std::vector<InputEntry> entries;
  for (const SavedInput& input : inputs) {
    // The boxes are read at the save, not at the last calculation, so an input edited in between
    // is saved with its new text.
    entries.push_back(InputEntry{input.label, ToUtf8(input.box->text())});
  }
  std::vector<std::string> lines;
  for (const QString& line : ResultLines()) lines.push_back(ToUtf8(line));

  // The working directory as it is at this press.
  const ResultFileWriter writer(".", CurrentMoment, UserSeparators());
  ShowMessage(this, writer.SaveResults(titlePrefix, entries, lines));
}

}  // namespace kodelcalc

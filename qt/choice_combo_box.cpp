#include "qt/choice_combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kodelcalc {

ChoiceComboBox::ChoiceComboBox(const QString& prompt, QWidget* parent)
    : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  // QComboBox looks the typed text up in its list, makes the entry found
  // current and emits `activated` when the text field reports Return or the
  // end of editing (on losing the focus); cut both ties, whichever object
  // inside QComboBox the Qt version connects them to.
  QObject::disconnect(lineEdit(), &QLineEdit::returnPressed, nullptr, nullptr);
  QObject::disconnect(lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
  setEditText(prompt);
}

void ChoiceComboBox::AddEntries(const QStringList& entries) {
  const bool noneCurrent = currentIndex() < 0;
  const QString shown = currentText();
  addItems(entries);
  if (noneCurrent && currentIndex() >= 0) {
    setCurrentIndex(-1);
    setEditText(shown);
  }
}

// The opened list takes the keys itself, so Enter comes here only while it
// is closed: from the box, or passed on by its text field, which ignores it.
void ChoiceComboBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    emit enterPressed();
    return;
  }
  QComboBox::keyPressEvent(event);
}

}  // namespace kodelcalc

#include "qt/choice_combo_box.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <optional>
#include <string>
#include <vector>

#include "qt/text.h"
#include "ui/drop_down_list.h"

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
  setMaxVisibleItems(kOpenListEntries);
  view()->installEventFilter(this);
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

void ChoiceComboBox::showPopup() {
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(count()));
  for (int i = 0; i < count(); ++i) entries.push_back(ToUtf8(itemText(i)));
  const std::optional<std::size_t> highlighted = HighlightOnOpen(entries, ToUtf8(currentText()));
  QComboBox::showPopup();
  QAbstractItemView* list = view();
  if (highlighted) {
    list->setCurrentIndex(
        model()->index(static_cast<int>(*highlighted), modelColumn(), rootModelIndex()));
  } else {
    list->selectionModel()->clear();
  }
}

bool ChoiceComboBox::NoneHighlighted() const {
  return !view()->selectionModel()->hasSelection();
}

bool ChoiceComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view() || event->type() != QEvent::KeyPress || !NoneHighlighted()) {
    return QComboBox::eventFilter(watched, event);
  }
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      if (count() > 0) view()->setCurrentIndex(model()->index(0, modelColumn(), rootModelIndex()));
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      hidePopup();
      return true;
    default:
      return QComboBox::eventFilter(watched, event);
  }
}

}  // namespace kodelcalc

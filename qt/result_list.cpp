#include "qt/result_list.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <string>
#include <vector>

#include "qt/qt_text.h"

namespace kodelcalc {
namespace {

#ifdef Q_OS_WIN
constexpr std::string_view kClipboardLineEnd = "\r\n";
#else
constexpr std::string_view kClipboardLineEnd = "\n";
#endif

}  // namespace

// Gives every row the width of the widest line. With uniform item sizes the
// list asks for the size of one row only (which one depends on the Qt
// version) and gives it to every row.
class ResultList::RowDelegate : public QStyledItemDelegate {
 public:
  explicit RowDelegate(ResultList& list) : QStyledItemDelegate(&list), list_(list) {}

  // The size the row at `index` needs for its own line.
  QSize NaturalSize(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QStyledItemDelegate::sizeHint(option, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize own = NaturalSize(option, index);
    return QSize(std::max(own.width(), list_.widest_), own.height());
  }

 private:
  const ResultList& list_;
};

ResultList::ResultList(QWidget* parent) : QListWidget(parent), delegate_(new RowDelegate(*this)) {
  setSortingEnabled(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setItemDelegate(delegate_);
  setUniformItemSizes(true);
}

void ResultList::AppendLines(const QStringList& lines) {
  const int first = count();
  addItems(lines);
  // The rows are laid out later, once this event is handled.
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  for (int row = first; row < count(); ++row) {
    widest_ = std::max(widest_, delegate_->NaturalSize(option, model()->index(row, 0)).width());
  }
}
QStringList ResultList::Lines() const {
  QStringList lines;
  lines.reserve(count());
  for (int row = 0; row < count(); ++row) lines << item(row)->text();
  return lines;
}

void ResultList::Run(ListCommand command) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count()));
  for (int row = 0; row < count(); ++row) lines.push_back(ToUtf8(item(row)->text()));
  std::vector<int> rows;
  if (command == ListCommand::CopyAll) {
    for (int row = 0; row < count(); ++row) rows.push_back(row);
  } else {
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  }
  const std::string copied = CopiedLines(lines, rows, kClipboardLineEnd);
  if (!copied.empty()) QApplication::clipboard()->setText(FromUtf8(copied));
}

void ResultList::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    Run(ListCommand::Copy);
    event->accept();
    return;
  }
#ifndef Q_OS_WIN
  // Windows turns both keys into a context menu event of its own; X11 and
  // Wayland do so for the menu key only, if at all, and never for Shift+F10.
  const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
  const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  if (menuKey || shiftF10) {
    ShowMenu(KeyboardMenuPosition());
    event->accept();
    return;
  }
#endif
  QListWidget::keyPressEvent(event);
}

void ResultList::contextMenuEvent(QContextMenuEvent* event) {
  ShowMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                       : KeyboardMenuPosition());
  event->accept();
}

QPoint ResultList::KeyboardMenuPosition() const {
  const QRect line = visualItemRect(currentItem());
  const QRect shown = viewport()->rect();
  const QPoint at = line.isValid() && shown.intersects(line) ? line.bottomLeft() + QPoint(0, 1)
                                                             : shown.topLeft();
  return viewport()->mapToGlobal(at);
}

void ResultList::ShowMenu(const QPoint& globalPosition) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("List1Menu"));
  const bool anySelected = selectionModel()->hasSelection();
  for (const ListMenuItem& entry : kResultListMenu) {
    QAction* action = menu.addAction(FromUtf8(entry.caption));
    action->setEnabled(entry.command != ListCommand::Copy || anySelected);
    const ListCommand command = entry.command;
    connect(action, &QAction::triggered, this, [this, command] { Run(command); });
  }
  menu.exec(globalPosition);
}

}  // namespace kodelcalc

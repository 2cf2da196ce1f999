/*
 * Shows result lines in a list that computes its layout instead of storing it: all rows share one
 * height, so a position follows from the row number by multiplication, and a row from a position
 * by division. rowHeight_ and widest_ cache the measures behind this, and updateGeometries()
 * derives the scroll ranges from them. Hit testing, selection, scrolling and painting share the
 * same helpers and must agree on units: the vertical bar counts rows, the horizontal one pixels.
 * Copying, by key or by menu, ends in Run().
 */
#include "qt/result_list.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <string>
#include <vector>

#include "qt/text.h"

namespace kodelcalc {
namespace {

#ifdef Q_OS_WIN
// Separates copied lines in the form that programs on the platform expect.
constexpr std::string_view kClipboardLineEnd = "\r\n";
#else
constexpr std::string_view kClipboardLineEnd = "\n";
#endif

}  // namespace

// Sorting stays off so that lines keep the order in which they were appended. Vertical scrolling
// by item is what lets the offset code read the bar's value as a row number.
QtResultList::QtResultList(QWidget* parent) : QListWidget(parent) {
  setSortingEnabled(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

// The insertion reaches rowsInserted(), which measures the new lines only.
void QtResultList::AppendLines(const QStringList& lines) { addItems(lines); }

int QtResultList::LineWidth(int row) const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  return itemDelegate()->sizeHint(option, model()->index(row, 0)).width();
}

// Measured once and kept; a negative rowHeight_ means not measured yet. The result is at least 1
// because RowAt() and RowsPerPage() divide by it.
int QtResultList::RowHeight() const {
  if (rowHeight_ < 0) {
    // The height of a row of Hangul and digits, as the delegate draws it.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = QStringLiteral("가 0,9%");
    option.features |= QStyleOptionViewItem::HasDisplay;
    rowHeight_ = std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option,
                                                       QSize(), this).height());
  }
  return rowHeight_;
}

// Rows fill the viewport even when their text is shorter, so a click or highlight works across the
// whole line.
int QtResultList::RowWidth() const { return std::max(widest_, viewport()->width()); }

// Takes a y in viewport coordinates. With rows 20 high and 3 rows scrolled away, y 45 gives (45 +
// 60) / 20 = row 5. The result may lie past the last row, so callers check it against count().
// Negative positions are caught first, as integer division would round -5 / 20 to row 0.
int QtResultList::RowAt(int y) const {
  const int top = y + verticalOffset();
  return top < 0 ? -1 : top / RowHeight();
}

// Counts whole rows only: a viewport 110 high with rows of 20 holds 5. At least 1, so that paging
// still moves in a tiny viewport.
int QtResultList::RowsPerPage() const {
  return std::max(1, viewport()->height() / RowHeight());
}

void QtResultList::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // Both measures depend on font and style, so they are renewed before the base class reacts to
    // the change. This is the one place where every line is measured again.
    rowHeight_ = -1;
    widest_ = 0;
    for (int row = 0; row < count(); ++row) widest_ = std::max(widest_, LineWidth(row));
  }
  QListWidget::changeEvent(event);
}

// Not QListView's: it would lay out every row again.
void QtResultList::rowsInserted(const QModelIndex& parent, int start, int end) {
  // Taken before widest_ grows, to tell below whether the existing rows changed width too.
  const int rowWidth = RowWidth();
  for (int row = start; row <= end; ++row) widest_ = std::max(widest_, LineWidth(row));
  QAbstractItemView::rowsInserted(parent, start, end);
  // The scroll ranges must cover the new rows before their rectangles are worked out and
  // repainted.
  updateGeometries();
  if (RowWidth() != rowWidth) {
    viewport()->update();  // every row got wider
    return;
  }
  const QRect added =
      visualRect(model()->index(start, 0)).united(visualRect(model()->index(end, 0)));
  if (added.intersects(viewport()->rect())) viewport()->update(added);
}

void QtResultList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
  // The rows are still in the model at this point, so the scroll bars are set later, once they are
  // gone.
  scheduleDelayedItemsLayout();
}

// Not QListView's either: there is nothing to lay out, only the scroll bars
// to set.
void QtResultList::doItemsLayout() { QAbstractItemView::doItemsLayout(); }

void QtResultList::updateGeometries() {
  const int rows = count();
  QScrollBar* vertical = verticalScrollBar();
  vertical->setSingleStep(1);
  vertical->setPageStep(RowsPerPage());
  // The largest value is the top row that puts the last row at the bottom: 100 rows with 8 to a
  // page give 0 to 92.
  vertical->setRange(0, std::max(0, rows - RowsPerPage()));
  QScrollBar* horizontal = horizontalScrollBar();
  horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
  horizontal->setPageStep(viewport()->width());
  // In pixels: a widest line of 500 in a viewport of 300 leaves 200 to scroll.
  horizontal->setRange(0, rows == 0 ? 0 : std::max(0, widest_ - viewport()->width()));
  QAbstractItemView::updateGeometries();
}

// The vertical scroll bar counts rows; the viewport moves by pixels.
void QtResultList::scrollContentsBy(int dx, int dy) {
  QListWidget::scrollContentsBy(dx, dy * RowHeight());
}

int QtResultList::horizontalOffset() const { return horizontalScrollBar()->value(); }

int QtResultList::verticalOffset() const { return verticalScrollBar()->value() * RowHeight(); }

// Gives viewport coordinates, which are negative for rows scrolled off the top. Row 5 with rows 20
// high and 3 rows scrolled away starts at 100 - 60 = 40.
QRect QtResultList::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != model() || index.row() >= count()) return QRect();
  return QRect(-horizontalOffset(), index.row() * RowHeight() - verticalOffset(), RowWidth(),
               RowHeight());
}

QModelIndex QtResultList::indexAt(const QPoint& point) const {
  const int row = RowAt(point.y());
  const int x = point.x() + horizontalOffset();
  if (row < 0 || row >= count() || x < 0 || x >= RowWidth()) return QModelIndex();
  return model()->index(row, 0);
}

// EnsureVisible moves as little as it can: with row 10 on top and 8 rows to a page, going to row
// 20 makes row 13 the top, so 13 to 20 show. The other hints can yield a top outside the range,
// which setValue() clamps.
void QtResultList::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.row() >= count()) return;
  const int row = index.row();
  const int first = verticalScrollBar()->value();
  const int page = RowsPerPage();
  int top = first;
  switch (hint) {
    case EnsureVisible:
      if (row < first) top = row;
      else if (row >= first + page) top = row - page + 1;
      break;
    case PositionAtTop:
      top = row;
      break;
    case PositionAtBottom:
      top = row - page + 1;
      break;
    case PositionAtCenter:
      top = row - page / 2;
      break;
  }
  verticalScrollBar()->setValue(top);
}

// Without a current line, row is -1: moving down then lands on row 0, and paging down on the last
// row of the first page. Steps past either end are clamped at the return, so from row 97 of 100 a
// page of 8 stops at row 99.
QModelIndex QtResultList::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int rows = count();
  if (rows == 0) return QModelIndex();
  const QModelIndex current = currentIndex();
  const int row = current.isValid() ? current.row() : -1;
  int next = row;
  switch (action) {
    case MoveUp:
    case MovePrevious:
      next = row < 0 ? 0 : row - 1;
      break;
    case MoveDown:
    case MoveNext:
      next = row + 1;
      break;
    case MovePageUp:
      next = row - RowsPerPage();
      break;
    case MovePageDown:
      next = row < 0 ? RowsPerPage() - 1 : row + RowsPerPage();
      break;
    case MoveHome:
      next = 0;
      break;
    case MoveEnd:
      next = rows - 1;
      break;
    case MoveLeft:
    case MoveRight:
      // As in a list box: the lines move sideways, the current line stays.
      horizontalScrollBar()->triggerAction(action == MoveLeft
                                               ? QAbstractSlider::SliderSingleStepSub
                                               : QAbstractSlider::SliderSingleStepAdd);
      return current;
  }
  return model()->index(std::clamp(next, 0, rows - 1), 0);
}

void QtResultList::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  // A drag upwards or to the left gives a rectangle with swapped corners.
  const QRect area = rect.normalized();
  const int first = std::max(0, RowAt(area.top()));
  const int last = std::min(count() - 1, RowAt(area.bottom()));
  QItemSelection selection;
  if (first <= last && area.right() + horizontalOffset() >= 0 &&
      area.left() + horizontalOffset() < RowWidth()) {
    selection.select(model()->index(first, 0), model()->index(last, 0));
  }
  // An empty selection is passed on as well, so that a command with the Clear flag still drops the
  // old one when no row is hit.
  selectionModel()->select(selection, command);
}

QRegion QtResultList::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid()) continue;
    // A range is a contiguous block of rows, so its first and last rectangles united cover those
    // between.
    region += visualRect(model()->index(range.top(), 0))
                  .united(visualRect(model()->index(range.bottom(), 0)));
  }
  return region;
}

// Paints the rows in view as QListView paints its rows.
void QtResultList::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QStyle::State state = option.state;
  const QModelIndex current = currentIndex();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
  const QModelIndex hover = viewport()->underMouse() ? indexAt(mouse) : QModelIndex();
  const QRect area = event->rect();
  // Only rows that meet the exposed area are painted, so the cost does not grow with the length of
  // the list. In an empty list last is -1 and the loop does not run.
  const int first = std::max(0, RowAt(area.top()));
  const int last = std::min(count() - 1, RowAt(area.bottom()));
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = model()->index(row, 0);
    option.rect = visualRect(index);
    // The option is reused for each row, so the state starts afresh; otherwise one row's selection
    // or focus would carry over to the next.
    option.state = state;
    if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    if (focus && index == current) option.state |= QStyle::State_HasFocus;
    option.state.setFlag(QStyle::State_MouseOver, index == hover);
    option.palette.setCurrentColorGroup(
        (state & QStyle::State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled);
    // The row's background without the selection, which the delegate paints.
    const QStyle::State itemState = option.state;
    option.state &= ~QStyle::State_Selected;
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
    option.state = itemState;
    itemDelegate()->paint(&painter, option, index);
  }
}

QStringList QtResultList::Lines() const {
  QStringList lines;
  lines.reserve(count());
  for (int row = 0; row < count(); ++row) lines << item(row)->text();
  return lines;
}

// CopyAll takes every row, any other command the selected ones. If nothing results, the clipboard
// keeps what it held.
void QtResultList::Run(ListCommand command) {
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

void QtResultList::keyPressEvent(QKeyEvent* event) {
  // Handled ahead of the base class, whose own copy takes the current item alone rather than the
  // whole selection.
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

void QtResultList::contextMenuEvent(QContextMenuEvent* event) {
  // Only a mouse request carries a useful pointer position; others open the menu at the current
  // line.
  ShowMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                       : KeyboardMenuPosition());
  event->accept();
}

QPoint QtResultList::KeyboardMenuPosition() const {
  const QRect line = visualItemRect(currentItem());
  const QRect shown = viewport()->rect();
  // bottomLeft() is the line's last pixel row, so one more puts the menu just below it: a line at
  // y 40, 20 high, ends at 59 and the menu opens at 60. With no current line, or one scrolled out
  // of view, the viewport's corner serves instead.
  const QPoint at = line.isValid() && shown.intersects(line) ? line.bottomLeft() + QPoint(0, 1)
                                                             : shown.topLeft();
  return viewport()->mapToGlobal(at);
}

void QtResultList::ShowMenu(const QPoint& globalPosition) {
  // Lives on the stack: exec() returns only after the menu has closed, and the actions and their
  // shortcuts go with it.
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("List1Menu"));
  const bool anySelected = selectionModel()->hasSelection();
  for (const ListMenuItem& entry : kResultListMenu) {
    QAction* action = menu.addAction(FromUtf8(entry.caption));
    // Copy needs a selection; the other entries stay enabled regardless.
    action->setEnabled(entry.command != ListCommand::Copy || anySelected);
    // Shown beside the caption in the platform's form (Ctrl+C, ⌘C), also in
    // a context menu, where some platforms leave shortcuts out.
    action->setShortcut(QKeySequence(FromUtf8(entry.shortcut), QKeySequence::PortableText));
    action->setShortcutVisibleInContextMenu(true);
    const ListCommand command = entry.command;
    connect(action, &QAction::triggered, this, [this, command] { Run(command); });
  }
  menu.exec(globalPosition);
}

}  // namespace kodelcalc

#pragma once

#include <QItemSelection>
#include <QListWidget>
#include <QModelIndex>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>

#include "ui/result_copy.h"

class QContextMenuEvent;
class QEvent;
class QKeyEvent;
class QPaintEvent;

namespace kodelcalc {

// A calculator's result list: unsorted, it only grows, and it never scrolls
// by itself. Its lines are selected as in any list (click, Shift+click,
// Ctrl+click, Shift+arrows, Ctrl+A) and copied with Ctrl+C or from its
// context menu ("복사", "모두 복사"), which the right button, the menu key
// and Shift+F10 open.
//
// An append costs the same however long the list is. QListView lays out
// every row again whenever one is added; here every row has the same height
// and is as wide as the longest line (or the list, if wider), so where a row
// lies is arithmetic and the list places, paints and scrolls its rows
// itself: an append measures its new lines only, and a repaint touches the
// rows in view only. The horizontal scroll bar reaches the end of the
// longest line.
class QtResultList : public QListWidget {
  Q_OBJECT

 public:
  explicit QtResultList(QWidget* parent = nullptr);

  // Appends `lines` at the end, in order, without scrolling.
  void AppendLines(const QStringList& lines);

  // Every line, first to last.
  QStringList Lines() const;

  // Puts what `command` copies on the clipboard as plain text, lines joined
  // by the platform's line ending; leaves the clipboard alone when that is
  // nothing.
  void Run(ListCommand command);

  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& point) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void doItemsLayout() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;

 private:
  // Opens the context menu with its top-left corner at `globalPosition`.
  void ShowMenu(const QPoint& globalPosition);
  // Where a menu opened from the keyboard goes: below the current line, or
  // at the top of the list.
  QPoint KeyboardMenuPosition() const;
  // The width the line of `row` needs.
  int LineWidth(int row) const;
  int RowHeight() const;
  int RowWidth() const;
  // The row at the viewport's height `y`, which may lie outside the list.
  int RowAt(int y) const;
  // The rows in view, as screen lines, per scroll bar step.
  int RowsPerPage() const;

  int widest_ = 0;              // the longest line's width, in pixels
  mutable int rowHeight_ = -1;  // measured once per font and style
};

}  // namespace kodelcalc

#pragma once

#include <QListWidget>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "ui/result_copy.h"

class QContextMenuEvent;
class QKeyEvent;

namespace kodelcalc {

// A calculator's result list: unsorted, it only grows, and it never scrolls
// by itself. Its lines are selected as in any list (click, Shift+click,
// Ctrl+click, Shift+arrows, Ctrl+A) and copied with Ctrl+C or from its
// context menu ("복사", "모두 복사"), which the right button, the menu key
// and Shift+F10 open.
//
// An append costs the same however long the list is: every row takes one
// row's size (uniform item sizes), kept as wide as the longest line, so the
// horizontal scroll bar reaches the end of it.
class ResultList : public QListWidget {
  Q_OBJECT

 public:
  explicit ResultList(QWidget* parent = nullptr);

  // Appends `lines` at the end, in order, without scrolling.
  void AppendLines(const QStringList& lines);

  // Every line, first to last.
  QStringList Lines() const;

  // Puts what `command` copies on the clipboard as plain text, lines joined
  // by the platform's line ending; leaves the clipboard alone when that is
  // nothing.
  void Run(ListCommand command);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Opens the context menu with its top-left corner at `globalPosition`.
  void ShowMenu(const QPoint& globalPosition);
  // Where a menu opened from the keyboard goes: below the current line, or
  // at the top of the list.
  QPoint KeyboardMenuPosition() const;
  class RowDelegate;

  RowDelegate* delegate_;
  int widest_ = 0;  // the width of the widest line's row, in pixels
};

}  // namespace kodelcalc

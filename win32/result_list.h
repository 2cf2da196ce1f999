#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

namespace kodelcalc {

// A calculator's result list on the Windows API: a list box, unsorted, that
// only grows and never scrolls by itself. Its lines are selected as in any
// list (click, Shift and Ctrl with a click or the arrows), copied with
// Ctrl+C, all selected with Ctrl+A, and copied from its context menu
// ("복사", greyed while nothing is selected, and "모두 복사"), which the
// right button, the menu key and Shift+F10 open.
//
// An append costs the same however long the list is: it measures its new
// lines only, against the longest so far, and the horizontal scroll bar
// reaches the end of the longest line. A new font (a new dots per inch)
// measures every line again, once.
class Win32ResultList {
 public:
  // The list box that Attach takes: window class and styles.
  static constexpr wchar_t kWindowClass[] = L"LISTBOX";
  static constexpr DWORD kStyle = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL |
                                  WS_VSCROLL | WS_HSCROLL | WS_TABSTOP;
  static constexpr DWORD kExStyle = WS_EX_CLIENTEDGE;

  // Makes `list`, a list box of kWindowClass with kStyle, a result list
  // until it is destroyed, which also destroys the result list.
  static void Attach(HWND list);
  // The result list of the list box `list`, or null.
  static Win32ResultList* Of(HWND list);

  Win32ResultList(const Win32ResultList&) = delete;
  Win32ResultList& operator=(const Win32ResultList&) = delete;

  // Appends `lines` (UTF-8) at the end, in order, without scrolling.
  void AppendLines(std::span<const std::string> lines);
  // Every line, first to last.
  std::vector<std::string> Lines() const;

 private:
  explicit Win32ResultList(HWND list) : list_(list) {}

  // The list box's window procedure while it is a result list; its own
  // one gets what this does not keep.
  static LRESULT CALLBACK Proc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
  // Widens the scroll range to the lines from `first` on where they are
  // wider than the widest so far; from 0, measures every line afresh.
  void Measure(LRESULT first);
  std::vector<int> SelectedRows() const;
  // Puts the lines at `rows` on the clipboard; nothing, when there are none.
  void Copy(const std::vector<int>& rows) const;
  // The context menu, at the mouse or, from the keyboard (`at` is -1),
  // below the current line.
  void ShowMenu(LPARAM at);

  HWND list_;
  WNDPROC own_ = nullptr;  // the list box's own window procedure
  LONG widest_ = 0;  // the longest line's width in the list's font, pixels
};

}  // namespace kodelcalc

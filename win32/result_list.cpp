#include "win32/result_list.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/result_copy.h"
#include "win32/controls.h"
#include "win32/text.h"

namespace kodelcalc {
namespace {

// The line of `list` at `row`.
std::wstring LineAt(HWND list, LRESULT row) {
  const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  std::wstring line(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(line.data()));
  line.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return line;
}

}  // namespace

void Win32ResultList::Attach(HWND list) {
  // Subclassed by its window procedure, the result list in its
  // GWLP_USERDATA: not with SetWindowSubclass, which looks its chain up in a
  // window property at each message, a call to the window server under
  // Wine.
  auto* self = new Win32ResultList(list);
  SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  self->own_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
}

Win32ResultList* Win32ResultList::Of(HWND list) {
  const bool attached =
      list != nullptr &&
      GetWindowLongPtrW(list, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Proc);
  return attached ? reinterpret_cast<Win32ResultList*>(GetWindowLongPtrW(list, GWLP_USERDATA))
                  : nullptr;
}

void Win32ResultList::AppendLines(std::span<const std::string> lines) {
  const LRESULT first = SendMessageW(list_, LB_GETCOUNT, 0, 0);
  // An unsorted list box adds at its end and does not scroll to the line.
  // Its scroll bars are drawn again once for all the lines, not for each
  // (under Wine a drawing of themed scroll bars costs more than the rest of
  // a press); the rows in view are drawn anew after.
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  for (const std::string& line : lines) {
    const std::wstring text = Widen(line);
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  Measure(first);
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, FALSE);
}

std::vector<std::string> Win32ResultList::Lines() const {
  std::vector<std::string> lines;
  const auto count = SendMessageW(list_, LB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count; ++row) lines.push_back(Narrow(LineAt(list_, row)));
  return lines;
}

void Win32ResultList::Measure(LRESULT first) {
  HDC dc = GetDC(list_);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0)));
  LONG widest = first == 0 ? 0 : widest_;
  const auto count = SendMessageW(list_, LB_GETCOUNT, 0, 0);
  for (LRESULT row = first; row < count; ++row) {
    const std::wstring line = LineAt(list_, row);
    SIZE size = {};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
    widest = std::max(widest, size.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(list_, dc);
  if (first == 0 || widest != widest_) {
    widest_ = widest;
    SendMessageW(list_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest_ + 4), 0);
  }
}

std::vector<int> Win32ResultList::SelectedRows() const {
  const auto count = SendMessageW(list_, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) return {};
  std::vector<int> rows(static_cast<std::size_t>(count));
  const auto got = SendMessageW(list_, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                reinterpret_cast<LPARAM>(rows.data()));
  rows.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return rows;
}

void Win32ResultList::Copy(const std::vector<int>& rows) const {
  // With nothing selected, nothing is copied and the clipboard stays.
  if (rows.empty()) return;
  CopyToClipboard(list_, CopiedLines(Lines(), rows, "\r\n"));
}

void Win32ResultList::ShowMenu(LPARAM at) {
  POINT where{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (at == -1) {
    // From the keyboard: below the current line, or at the list's corner.
    RECT line{0, 0, 0, 0};
    const auto current = SendMessageW(list_, LB_GETCARETINDEX, 0, 0);
    if (current >= 0) {
      SendMessageW(list_, LB_GETITEMRECT, static_cast<WPARAM>(current),
                   reinterpret_cast<LPARAM>(&line));
    }
    where = POINT{line.left, line.bottom};
    ClientToScreen(list_, &where);
  }
  const std::vector<int> selected = SelectedRows();
  HMENU menu = CreatePopupMenu();
  UINT id = 1;
  for (const ListMenuItem& item : kResultListMenu) {
    const bool greyed = item.command == ListCommand::Copy && selected.empty();
    // The text after a tab is the item's key, shown at the menu's right edge.
    std::wstring text = Widen(item.caption);
    if (!item.shortcut.empty()) text += L'\t' + Widen(item.shortcut);
    AppendMenuW(menu, MF_STRING | (greyed ? MF_GRAYED : 0U), id++, text.c_str());
  }
  const auto chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, where.x, where.y,
      0, GetAncestor(list_, GA_ROOT), nullptr));
  DestroyMenu(menu);
  if (chosen == 0 || chosen > std::size(kResultListMenu)) return;
  if (kResultListMenu[chosen - 1].command == ListCommand::Copy) {
    Copy(selected);
    return;
  }
  std::vector<int> every(static_cast<std::size_t>(SendMessageW(list_, LB_GETCOUNT, 0, 0)));
  for (std::size_t row = 0; row < every.size(); ++row) every[row] = static_cast<int>(row);
  Copy(every);
}

LRESULT CALLBACK Win32ResultList::Proc(HWND list, UINT message, WPARAM wParam,
                                       LPARAM lParam) {
  auto* self = reinterpret_cast<Win32ResultList*>(GetWindowLongPtrW(list, GWLP_USERDATA));
  const bool control = GetKeyState(VK_CONTROL) < 0;
  switch (message) {
    case WM_KEYDOWN:
      if (control && wParam == 'C') {
        self->Copy(self->SelectedRows());
        return 0;
      }
      if (control && wParam == 'A') {
        SendMessageW(list, LB_SETSEL, TRUE, -1);
        return 0;
      }
      break;
    case WM_CHAR:
      // Ctrl+C and Ctrl+A are no search for a line starting so.
      if (wParam == 0x03 || wParam == 0x01) return 0;
      break;
    case WM_CONTEXTMENU:
      self->ShowMenu(lParam);
      return 0;
    case WM_SETFONT: {
      const LRESULT result = CallWindowProcW(self->own_, list, message, wParam, lParam);
      self->Measure(0);
      return result;
    }
    case WM_NCDESTROY: {
      const WNDPROC own = self->own_;
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
      SetWindowLongPtrW(list, GWLP_USERDATA, 0);
      delete self;
      return CallWindowProcW(own, list, message, wParam, lParam);
    }
    default:
      break;
  }
  return CallWindowProcW(self->own_, list, message, wParam, lParam);
}

}  // namespace kodelcalc

#pragma once

#include <windows.h>

#include <string>

namespace kodelcalc {

// The answer of a link label `link` to WM_GETOBJECT for OBJID_CLIENT
// (`wParam` is the message's): the system's own accessible object for the
// window, as screen readers get it for any control, with what makes it a
// link: the role of a link, its `description` (where it leads), and as its
// default action ("열기") what a click does, `activate`. OLEACC.dll loads
// only with the first screen reader's question.
LRESULT LinkAccessibleObject(HWND link, WPARAM wParam, const std::wstring& description,
                             void (*activate)(HWND link));

}  // namespace kodelcalc

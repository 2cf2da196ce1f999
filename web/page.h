#pragma once

// What the page's script does for the C++ side: it builds and changes the
// elements of the windows, reads what the user typed and chose, and gives
// the browser's locale, clock, clipboard and tabs. Each call is a function
// that the script hands to the WebAssembly module; texts cross as UTF-8.
// Windows are numbered by the C++ side, controls by their row in the
// window's control table.
//
// The calls, their kinds, commands and records are declared once, with
// their contracts, in web/page_interface.txt, from which the build makes
// both this side (web/page_interface.h: CreateWindow, CreateControl,
// MeasureTexts, ..., Kind, ControlElement, TextExtent, ...) and the
// script's.

#include "ui/form.h"
#include "web/page_interface.h"

namespace kodelcalc::page {

// The page's kind of each kind of control.
Kind KindOf(ControlKind kind);

}  // namespace kodelcalc::page

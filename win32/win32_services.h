#pragma once

#include <windows.h>

#include "ui/system_services.h"

namespace kodelcalc {

// The decimal and grouping separators of the user's locale settings, read
// now: "." and "," on Korean systems.
NumberSeparators UserSeparators();

// `moment` in the user's short date and long time forms: on a Korean system
// "2008-04-04" and "오후 3:04:05".
SaveMoment MomentTexts(const SYSTEMTIME& moment);

// Hands `address` to the shell, which opens it in the default browser; no
// command line is built. False when the shell could not.
bool OpenInDefaultBrowser(std::string_view address);

// The system's own services for the windows: the user's locale, the local
// clock, the working folder and the default browser.
SystemServices Win32SystemServices();

}  // namespace kodelcalc

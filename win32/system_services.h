#pragma once

#include <windows.h>

#include "ui/system_services.h"

namespace kodelcalc {

// The decimal and grouping separators of the locale `locale` (the user's
// settings by default), read now: "." and "," on Korean systems; "," and
// "." for "de-DE".
NumberSeparators UserSeparators(const wchar_t* locale = LOCALE_NAME_USER_DEFAULT);

// `moment` in the short date and long time forms of `locale` (the user's
// settings by default): on a Korean system "2008-04-04" and "오후 3:04:05";
// for "en-US" "4/4/2008" and "3:04:05 PM".
SaveMoment MomentTexts(const SYSTEMTIME& moment,
                       const wchar_t* locale = LOCALE_NAME_USER_DEFAULT);

// Hands `address` to the shell, which opens it in the default browser; no
// command line is built. False when the shell could not.
bool OpenInDefaultBrowser(std::string_view address);

// The system's own services for the windows: the user's locale, the local
// clock, the working folder and the default browser.
SystemServices Win32SystemServices();

}  // namespace kodelcalc

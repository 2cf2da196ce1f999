#pragma once

#include <QString>

#include "ui/system_services.h"

class QDateTime;
class QLocale;

namespace kodelcalc {

// The system's own services as Qt gives them: the user's locale, the clock,
// the working folder and the desktop's web browser.
SystemServices QtSystemServices();

// The moment `at` as a save writes it in `locale`: the short date form, and
// the long time form without the time zone's name, which Qt's long forms
// carry on Linux and Windows' long time form has not.
//   Korean, 2008-04-04 06:45:42 UTC -> "08. 4. 4." and "오전 6시 45분 42초"
SaveMoment SaveMomentOf(const QLocale& locale, const QDateTime& at);

// The time format `format` without its time zone (the t, tt, ttt and tttt
// fields, with parentheses that hold one alone) and the blanks that part it
// from the rest; quoted text stays as it is.
//   "AP h시 m분 s초 t" -> "AP h시 m분 s초"   "H:mm:ss (t)" -> "H:mm:ss"
//   "t HH:mm:ss" -> "HH:mm:ss"             "HH 'at' t" -> "HH 'at'"
QString WithoutTimeZone(const QString& format);

}  // namespace kodelcalc

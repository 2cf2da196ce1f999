#include "qt/system_services.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

#include "qt/text.h"

namespace kodelcalc {

SystemServices QtSystemServices() {
  SystemServices services;
  services.separators = [] { return SeparatorsOf(QLocale::system()); };
  services.now = [] { return SaveMomentOf(QLocale::system(), QDateTime::currentDateTime()); };
  // The working folder as the program starts: saves go into that folder
  // whatever becomes of its name, and a failed one names it.
  services.resultFolder = ResultFolder::WorkingFolder();
  services.openWebAddress = [](std::string_view address) {
    return QDesktopServices::openUrl(QUrl(FromUtf8(address)));
  };
  return services;
}

SaveMoment SaveMomentOf(const QLocale& locale, const QDateTime& at) {
  const QString time = WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
  return SaveMoment{ToUtf8(locale.toString(at.date(), QLocale::ShortFormat)),
                    ToUtf8(locale.toString(at.time(), time))};
}

QString WithoutTimeZone(const QString& format) {
  QString kept;
  qsizetype i = 0;
  while (i < format.size()) {
    const QChar c = format[i];
    if (c == QLatin1Char('\'')) {
      // Quoted text, up to the closing quote ('' is a quote in it).
      qsizetype end = i + 1;
      while (end < format.size()) {
        if (format[end] == QLatin1Char('\'')) {
          if (end + 1 < format.size() && format[end + 1] == QLatin1Char('\'')) {
            end += 2;
            continue;
          }
          ++end;
          break;
        }
        ++end;
      }
      kept += format.mid(i, end - i);
      i = end;
      continue;
    }
    if (c != QLatin1Char('t')) {
      kept += c;
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < format.size() && format[end] == QLatin1Char('t')) ++end;
    // "(t)": the parentheses go with the zone.
    if (kept.endsWith(QLatin1Char('(')) && end < format.size() &&
        format[end] == QLatin1Char(')')) {
      kept.chop(1);
      ++end;
    }
    while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
    if (kept.isEmpty()) {
      while (end < format.size() && format[end].isSpace()) ++end;
    }
    i = end;
  }
  return kept;
}

}  // namespace kodelcalc

#pragma once

#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

#include "numeric/number_text.h"

namespace kodelcalc {

// The core works on UTF-8 std::string; the windows on QString.
inline std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The decimal and grouping separators of `locale`.
inline NumberSeparators SeparatorsOf(const QLocale& locale) {
  return NumberSeparators{ToUtf8(locale.decimalPoint()),
                          ToUtf8(locale.groupSeparator())};
}

// The separators of the user's locale as they are now; read at each press,
// so a changed setting counts from the next press on.
inline NumberSeparators UserSeparators() { return SeparatorsOf(QLocale::system()); }

}  // namespace kodelcalc

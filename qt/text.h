#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/number_text.h"

namespace kodelcalc {

// The windows' descriptions and behaviour work on UTF-8 std::string; Qt on
// QString.
inline std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Text>
QStringList FromUtf8(std::span<const Text> texts) {
  QStringList list;
  for (const Text& text : texts) list << FromUtf8(text);
  return list;
}

// The decimal and grouping separators of `locale`.
inline NumberSeparators SeparatorsOf(const QLocale& locale) {
  return NumberSeparators{ToUtf8(locale.decimalPoint()),
                          ToUtf8(locale.groupSeparator())};
}

}  // namespace kodelcalc

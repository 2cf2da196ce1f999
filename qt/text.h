#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/number_text.h"

namespace kodelcalc {

// The windows' descriptions and behaviour work on UTF-8 std::string; Qt on
// QString. The string is made here rather than by QByteArray::toStdString,
// whose copy in Qt's library calls the standard library's own string code,
// which nothing else runs at start, and so brings it into memory.
inline std::string ToUtf8(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}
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

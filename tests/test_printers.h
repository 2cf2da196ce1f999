#pragma once

// GoogleTest printers that show the project's values as text, so that a
// failed comparison prints Message{"방어력은 숫자로만 입력되어야 합니다.",
// Information} rather than the object's bytes; and the checks of an outcome
// that print both sides so.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/calc_outcome.h"
#include "report/utf8_sequence.h"
#include "ui/screen_fit.h"
#include "ui/twips.h"

#ifdef QT_CORE_LIB
#include <QByteArray>
#include <QString>
#include <QStringList>
#endif

namespace kodelcalc {
namespace printing {

// `text` in double quotes, its UTF-8 characters as they are; a quote, a
// backslash, control bytes and bytes that are no UTF-8 character escaped:
//   가"\n -> "가\"\x0a"
inline void PrintQuoted(std::string_view text, std::ostream* os) {
  *os << '"';
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    const auto byte = static_cast<unsigned char>(text[0]);
    if (length > 1 || (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\')) {
      *os << text.substr(0, length);
    } else if (byte == '"' || byte == '\\') {
      *os << '\\' << text[0];
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      *os << escaped;
    }
    text.remove_prefix(length);
  }
  *os << '"';
}

inline void PrintQuotedList(const std::vector<std::string>& texts, std::ostream* os) {
  *os << '{';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) *os << ", ";
    PrintQuoted(texts[i], os);
  }
  *os << '}';
}

}  // namespace printing

inline void PrintTo(const PixelRect& rect, std::ostream* os) {
  *os << "{" << rect.left << ", " << rect.top << ", " << rect.width << ", " << rect.height
      << "}";
}

inline void PrintTo(const ScreenRect& rect, std::ostream* os) {
  *os << "{" << rect.left << ", " << rect.top << ", " << rect.width << ", " << rect.height
      << "}";
}

inline void PrintTo(MessageKind kind, std::ostream* os) {
  *os << (kind == MessageKind::Information ? "Information" : "Error");
}

// Message{"계산가능한 범위를 넘어섰습니다.", Error}
inline void PrintTo(const Message& message, std::ostream* os) {
  *os << "Message{";
  printing::PrintQuoted(message.text, os);
  *os << ", ";
  PrintTo(message.kind, os);
  *os << '}';
}

// The message as above, or Lines{"22.00원"}.
inline void PrintTo(const CalcOutcome& outcome, std::ostream* os) {
  if (outcome.IsMessage()) {
    PrintTo(outcome.message(), os);
  } else {
    *os << "Lines";
    printing::PrintQuotedList(outcome.lines(), os);
  }
}

// Success when `outcome` is the message `expected`, the same text and the
// same kind; a failure shows what was expected and what came:
//   expected Message{"방어력은 숫자로만 입력되어야 합니다.", Information}
//        got Lines{"데미지 감소율 : 72.4375%", "실제 데미지 : 275,625"}
inline ::testing::AssertionResult IsRefusal(const CalcOutcome& outcome,
                                            const Message& expected) {
  if (outcome.IsMessage() && outcome.message() == expected) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "\n  expected " << ::testing::PrintToString(expected) << "\n       got "
         << ::testing::PrintToString(outcome);
}

// Success when `outcome` is result lines, `expected` in their order; a
// failure shows both as IsRefusal does.
inline ::testing::AssertionResult HasLines(const CalcOutcome& outcome,
                                           const std::vector<std::string>& expected) {
  if (!outcome.IsMessage() && outcome.lines() == expected) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream wanted;
  wanted << "Lines";
  printing::PrintQuotedList(expected, &wanted);
  return ::testing::AssertionFailure() << "\n  expected " << wanted.str() << "\n       got "
                                       << ::testing::PrintToString(outcome);
}

// Success when `outcome` is result lines, whichever they are; a failure
// shows the message that came instead.
inline ::testing::AssertionResult HasLines(const CalcOutcome& outcome) {
  if (!outcome.IsMessage()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\n  expected result lines\n       got " << ::testing::PrintToString(outcome);
}

}  // namespace kodelcalc

#ifdef QT_CORE_LIB
// Qt's string types, printed the same way; in the global namespace beside
// them, where GoogleTest looks.

// "확인"
inline void PrintTo(const QString& text, std::ostream* os) {
  const QByteArray utf8 = text.toUtf8();
  kodelcalc::printing::PrintQuoted(std::string_view(utf8.constData(),
                                                    static_cast<std::size_t>(utf8.size())),
                                   os);
}

// {"왕초보", "초보"}
inline void PrintTo(const QStringList& texts, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < texts.size(); ++i) {
    if (i > 0) *os << ", ";
    PrintTo(texts[i], os);
  }
  *os << '}';
}
#endif

#pragma once

#include <QValidator>

namespace kodelcalc {

// Keeps a text box single-line: of what is pasted, dropped or typed in, the
// box keeps what comes before the first line break, and no NUL character
// (SingleLine). It sees the whole text with the cursor just after what came
// in, so it cuts what came in and keeps the text after the cursor.
//   "ab|cd", "12\r\n34" pasted at | -> "ab12|cd"
class SingleLineValidator : public QValidator {
  Q_OBJECT

 public:
  explicit SingleLineValidator(QObject* parent = nullptr) : QValidator(parent) {}

  State validate(QString& input, int& position) const override;
};

}  // namespace kodelcalc

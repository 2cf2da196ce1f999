#include "qt/single_line_validator.h"

#include "qt/text.h"
#include "ui/single_line.h"

namespace kodelcalc {

QValidator::State SingleLineValidator::validate(QString& input, int& position) const {
  // The text before the cursor ends with what came in; the text after it was
  // in the box already, which holds no line break.
  const QString before = input.left(position);
  const QString after = input.mid(position);
  const QString keptBefore = FromUtf8(SingleLine(ToUtf8(before)));
  const QString keptAfter = FromUtf8(SingleLine(ToUtf8(after)));
  if (keptBefore.size() != before.size() || keptAfter.size() != after.size()) {
    input = keptBefore + keptAfter;
    position = static_cast<int>(keptBefore.size());
  }
  return Acceptable;
}

}  // namespace kodelcalc

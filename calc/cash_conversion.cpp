/*
 * Converts an amount between cash and game money with two ratios that swap places as multiplier
 * and divisor when the direction changes. The three texts are tested as numbers before any is
 * converted, then the values are checked together, and only then is the result formatted with its
 * unit. Nothing is kept between calls.
 */
#include "calc/cash_conversion.h"

#include <string>

namespace kodelcalc {

CalcOutcome ComputeCashConversion(std::string_view amountText,
                                  std::string_view ratioText,
                                  std::string_view ratio2Text,
                                  ConversionDirection direction,
                                  const NumberSeparators& separators) {
  if (!IsNumericText(amountText, separators)) {
    return CalcOutcome::Refuse("금액은 숫자로만 입력되어야 합니다.",
                               MessageKind::Information);
  }
  if (!IsNumericText(ratioText, separators)) {
    return CalcOutcome::Refuse("비율은 숫자로만 입력되어야 합니다.",
                               MessageKind::Information);
  }
  if (!IsNumericText(ratio2Text, separators)) {
    return CalcOutcome::Refuse("비율2는 숫자로만 입력되어야 합니다.",
                               MessageKind::Information);
  }
  const double amount = TextToNumber(amountText, separators);
  const double ratio = TextToNumber(ratioText, separators);
  const double ratio2 = TextToNumber(ratio2Text, separators);
  // The lower limit of 1 on both ratios keeps either one usable as the divisor, while an amount of
  // 0 is allowed. The largest product is 4,000,000,000,000, well within what a double holds
  // exactly for whole numbers.
  if (amount > 2000000 || amount < 0 ||  //
      ratio > 2000000 || ratio < 1 ||    //
      ratio2 > 2000000 || ratio2 < 1) {
    return CalcOutcome::Refuse("계산가능한 범위를 넘어섰습니다.",
                               MessageKind::Error);
  }

  const bool toCash = direction == ConversionDirection::GameMoneyToCash;
  // With 10000, 500 and 1.1, to cash is 11,000 / 500 = 22, and to game money is 5,000,000 / 1.1 =
  // 4,545,454.55 after rounding.
  const double value = toCash ? (amount * ratio2) / ratio
                              : (amount * ratio) / ratio2;
  return CalcOutcome::Lines(
      {FormatPattern(value, NumberPattern::TwoDecimals, separators) +
       (toCash ? "원" : "전")});
}

}  // namespace kodelcalc

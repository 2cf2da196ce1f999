// ComputeCashConversion on any amount, ratio and ratio 2 texts, either
// direction, with any separators.
//   fields: direction (its first byte odd: game money to cash), amount,
//   ratio, ratio 2, decimal separator, grouping separator
// Properties: the refusals come in the order of the checks with their exact
// texts and kinds; an accepted input gives one line, its value under other
// separators differing only in the separators: amount x ratio / ratio 2 in
// 전, or amount x ratio 2 / ratio in 원, with two decimals.

#include "calc/cash_conversion.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/pure_stats_oracle.h"

void kodelcalc::fuzz::FuzzOne(const std::uint8_t* data, std::size_t size) {
  const Fields fields(data, size);
  const bool toCash = !fields[0].empty() && (fields[0][0] & 1) != 0;
  const ConversionDirection direction =
      toCash ? ConversionDirection::GameMoneyToCash : ConversionDirection::CashToGameMoney;
  const std::string_view amountText = fields[1];
  const std::string_view ratioText = fields[2];
  const std::string_view ratio2Text = fields[3];
  const NumberSeparators separators = fields.SeparatorsFrom(4);
  const std::string inputs = std::string(toCash ? "to cash" : "to game money") + "\namount " +
                             Quoted(amountText) + "\nratio " + Quoted(ratioText) +
                             "\nratio 2 " + Quoted(ratio2Text) + DescribeSeparators(separators);

  const CalcOutcome outcome =
      ComputeCashConversion(amountText, ratioText, ratio2Text, direction, separators);
  const double amount = TextToNumber(amountText, separators);
  const double ratio = TextToNumber(ratioText, separators);
  const double ratio2 = TextToNumber(ratio2Text, separators);
  const Message* refusal = nullptr;
  if (!IsNumericText(amountText, separators)) {
    refusal = &expected::kAmountNotNumber;
  } else if (!IsNumericText(ratioText, separators)) {
    refusal = &expected::kRatioNotNumber;
  } else if (!IsNumericText(ratio2Text, separators)) {
    refusal = &expected::kRatio2NotNumber;
  } else if (!(amount >= 0 && amount <= 2000000 && ratio >= 1 && ratio <= 2000000 &&
               ratio2 >= 1 && ratio2 <= 2000000)) {
    refusal = &expected::kCashRange;
  }
  if (refusal != nullptr) {
    CheckRefusal(outcome, *refusal, inputs);
    return;
  }
  const std::string_view unit = toCash ? "원" : "전";
  CheckLines(outcome, {""}, inputs, false);
  const CalcOutcome korean = ComputeCashConversion(ExactText(amount), ExactText(ratio),
                                                   ExactText(ratio2), direction,
                                                   NumberSeparators{});
  CheckLines(korean, {""}, inputs, true);
  const std::string_view value = Between(korean.lines()[0], "", unit, inputs);
  Check(Between(outcome.lines()[0], "", unit, inputs) == WithSeparators(value, separators),
        "separators change only the separators of the value",
        inputs + "\n" + outcome.lines()[0]);
  const double expected = toCash ? amount * ratio2 / ratio : amount * ratio / ratio2;
  Check(ShowsAbout(PatternValue(value, 2, inputs), expected, 2),
        "the value is the amount converted by the two ratios",
        inputs + "\n" + korean.lines()[0] + "\nexpected about " + Exact(expected));
}

// ComputeDefenseDamage on any defense and damage texts with any separators.
//   fields: defense text, damage text, decimal separator, grouping separator
// Properties: the refusals come in the order of the checks with their exact
// texts and kinds; an accepted pair gives the two lines, whose values under
// other separators differ only in the separators, whose reduction lies
// between -300 % and 100 %, and whose actual damage is the hit times
// (1 - reduction / 100), to the whole number.

#include "calc/defense.h"
#include "fuzz/fuzz_target.h"

namespace kodelcalc::fuzz {
namespace {

constexpr std::string_view kRateLabel = "데미지 감소율 : ";
constexpr std::string_view kActualLabel = "실제 데미지 : ";

// The refusal the checks call for, or null when the pair is accepted.
const Message* ExpectedRefusal(std::string_view defense, std::string_view damage,
                               const NumberSeparators& separators) {
  if (!IsNumericText(defense, separators)) return &expected::kDefenseNotNumber;
  if (!IsNumericText(damage, separators)) return &expected::kDamageNotNumber;
  const double d = TextToNumber(defense, separators);
  if (!(d >= -200 && d <= 200)) return &expected::kDefenseRange;
  const double g = TextToNumber(damage, separators);
  if (!(g >= 1 && g <= 200000000)) return &expected::kDamageRange;
  return nullptr;
}

}  // namespace
}  // namespace kodelcalc::fuzz

void kodelcalc::fuzz::FuzzOne(const std::uint8_t* data, std::size_t size) {
  const Fields fields(data, size);
  const std::string_view defense = fields[0];
  const std::string_view damage = fields[1];
  const NumberSeparators separators = fields.SeparatorsFrom(2);
  const std::string inputs = "defense " + Quoted(defense) + "\ndamage " + Quoted(damage) +
                             DescribeSeparators(separators);

  const CalcOutcome outcome = ComputeDefenseDamage(defense, damage, separators);
  if (const Message* refusal = ExpectedRefusal(defense, damage, separators)) {
    CheckRefusal(outcome, *refusal, inputs);
    return;
  }
  const std::vector<std::string_view> labels{kRateLabel, kActualLabel};
  CheckLines(outcome, labels, inputs, false);

  // The same values written with the Korean separators.
  const double hit = TextToNumber(damage, separators);
  const CalcOutcome korean = ComputeDefenseDamage(
      ExactText(TextToNumber(defense, separators)), ExactText(hit), NumberSeparators{});
  CheckLines(korean, labels, inputs, true);
  const std::string_view rateText = Between(korean.lines()[0], kRateLabel, "%", inputs);
  const std::string_view actualText = Between(korean.lines()[1], kActualLabel, "", inputs);
  Check(Between(outcome.lines()[0], kRateLabel, "%", inputs) ==
                WithSeparators(rateText, separators) &&
            Between(outcome.lines()[1], kActualLabel, "", inputs) ==
                WithSeparators(actualText, separators),
        "separators change only the separators of the values",
        inputs + "\n" + outcome.lines()[0] + "\n" + outcome.lines()[1]);

  const double rate = TextToNumber(rateText, NumberSeparators{});
  Check(IsNumericText(rateText, NumberSeparators{}) &&
            NumberToText(rate, NumberSeparators{}) == rateText,
        "the reduction is a number in its general form", inputs + "\n" + korean.lines()[0]);
  Check(rate >= -300 && rate <= 100, "the reduction lies between -300 and 100",
        inputs + "\n" + korean.lines()[0]);
  const double actual = PatternValue(actualText, 0, inputs);
  const double expected = hit * (1 - rate / 100);
  Check(std::fabs(actual - expected) <= 0.5 + 1e-9 * hit,
        "the actual damage is the hit less its reduction",
        inputs + "\n" + korean.lines()[1] + "\nexpected about " + Exact(expected));
}

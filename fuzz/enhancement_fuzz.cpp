// ComputeEnhancementRates on any talent text, any level success rate (the
// window holds 0 or a table rate; any 16-bit value is taken here) and any
// separators.
//   input: the level rate's two bytes (little-endian; 0 where the input is
//   shorter), then fields: talent text, decimal separator, grouping
//   separator
// Properties: the refusals come in the order of the checks with their exact
// texts and kinds; an accepted input gives the two lines, the level's rate
// in plain digits and the durability loss (100 - talent / 2) + 1 when the
// talent rounded half to even is odd, which other separators change only
// in its decimal separator.

#include "calc/enhancement.h"
#include "fuzz/fuzz_target.h"

namespace kodelcalc::fuzz {
namespace {

constexpr std::string_view kLossLabel = "내구도감소율(실패시) : ";
constexpr std::string_view kLossUnit = "% - 패널티감소 수치";

}  // namespace
}  // namespace kodelcalc::fuzz

void kodelcalc::fuzz::FuzzOne(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bits[2] = {};
  const std::size_t head = size < 2 ? size : 2;
  std::memcpy(bits, data, head);
  const auto level = static_cast<std::int16_t>(bits[0] | bits[1] << 8);
  const Fields fields(data + head, size - head);
  const std::string_view talentText = fields[0];
  const NumberSeparators separators = fields.SeparatorsFrom(1);
  const std::string inputs = "level " + std::to_string(level) + "\ntalent " +
                             Quoted(talentText) + DescribeSeparators(separators);

  const CalcOutcome outcome = ComputeEnhancementRates(talentText, level, separators);
  const double talent = TextToNumber(talentText, separators);
  const Message* refusal = nullptr;
  if (talentText.empty()) {
    refusal = &expected::kNoTalent;
  } else if (!IsNumericText(talentText, separators)) {
    refusal = &expected::kTalentNotNumber;
  } else if (!(talent > 0 && talent <= 100)) {
    refusal = &expected::kTalentRange;
  } else if (level == 0) {
    refusal = &expected::kNoLevel;
  }
  if (refusal != nullptr) {
    CheckRefusal(outcome, *refusal, inputs);
    return;
  }
  CheckLines(outcome, {"강화성공율 : ", kLossLabel}, inputs, false);
  Check(outcome.lines()[0] == "강화성공율 : " + std::to_string(level) + "% + 강화성공율 수치",
        "the first line shows the level's rate", inputs + "\n" + outcome.lines()[0]);

  const CalcOutcome korean = ComputeEnhancementRates(ExactText(talent), level, NumberSeparators{});
  CheckLines(korean, {"강화성공율 : ", kLossLabel}, inputs, true);
  const std::string_view loss = Between(korean.lines()[1], kLossLabel, kLossUnit, inputs);
  Check(Between(outcome.lines()[1], kLossLabel, kLossUnit, inputs) ==
            WithSeparators(loss, separators),
        "separators change only the decimal separator of the loss",
        inputs + "\n" + outcome.lines()[1]);
  const NumberSeparators korean949;
  const double shown = TextToNumber(loss, korean949);
  const double odd = std::fmod(std::nearbyint(talent), 2) != 0 ? 1 : 0;
  const double expected = (100 - talent / 2) + odd;
  Check(IsNumericText(loss, korean949) && NumberToText(shown, korean949) == loss &&
            std::fabs(shown - expected) <= 1e-12 * expected,
        "the loss is (100 - talent / 2) plus 1 for an odd rounded talent",
        inputs + "\n" + korean.lines()[1] + "\nexpected " + Exact(expected));
}

// ComputeRegeneration on any HP and regeneration texts with any separators.
//   fields: HP text, regeneration text, decimal separator, grouping separator
// Properties: the refusals come in the order of the checks (numbers, HP
// range, regeneration range, less than one HP a tick) with their exact
// texts and kinds, and nothing divides by zero; an accepted pair gives the
// two lines, whose values under other separators differ only in the
// separators: the whole HP a tick at the rate (Regen / 200 + 0.5) %, the
// shown whole percentage, and the seconds of the whole ticks to full HP.

#include "calc/regeneration.h"
#include "fuzz/fuzz_target.h"

namespace kodelcalc::fuzz {
namespace {

constexpr std::string_view kTickLabel = "4.5초당 체력회복량 : ";
constexpr std::string_view kTimeLabel = "풀체까지 걸리는 시간 : ";

// The parts of the first line: the HP a tick and the percentage.
struct TickLine {
  std::string_view perTick;
  std::string_view percent;
};

TickLine SplitTickLine(std::string_view line, std::string_view inputs) {
  const std::string_view value = Between(line, kTickLabel, "%)", inputs);
  const std::size_t open = value.rfind('(');
  Check(open != std::string_view::npos, "the first line is \"N(P%)\"",
        std::string(inputs) + "\n" + std::string(line));
  return TickLine{value.substr(0, open), value.substr(open + 1)};
}

}  // namespace
}  // namespace kodelcalc::fuzz

void kodelcalc::fuzz::FuzzOne(const std::uint8_t* data, std::size_t size) {
  const Fields fields(data, size);
  const std::string_view hpText = fields[0];
  const std::string_view regenText = fields[1];
  const NumberSeparators separators = fields.SeparatorsFrom(2);
  const std::string inputs = "HP " + Quoted(hpText) + "\nregeneration " + Quoted(regenText) +
                             DescribeSeparators(separators);

  const CalcOutcome outcome = ComputeRegeneration(hpText, regenText, separators);
  const double hp = TextToNumber(hpText, separators);
  const double regen = TextToNumber(regenText, separators);
  const Message* refusal = nullptr;
  if (!IsNumericText(hpText, separators)) {
    refusal = &expected::kPureHpNotNumber;
  } else if (!IsNumericText(regenText, separators)) {
    refusal = &expected::kRegenNotNumber;
  } else if (!(hp >= 1 && hp <= 5000000)) {
    refusal = &expected::kRegenHpRange;
  } else if (!(regen >= 1 && regen <= 5000)) {
    refusal = &expected::kRegenRange;
  }
  if (refusal != nullptr) {
    CheckRefusal(outcome, *refusal, inputs);
    return;
  }
  const double regained = hp * ((regen / 200 + 0.5) * 0.01);
  if (regained < 1) {
    CheckRefusal(outcome, expected::kNoRecovery, inputs);
    return;
  }
  const std::vector<std::string_view> labels{kTickLabel, kTimeLabel};
  CheckLines(outcome, labels, inputs, false);
  const CalcOutcome korean =
      ComputeRegeneration(ExactText(hp), ExactText(regen), NumberSeparators{});
  CheckLines(korean, labels, inputs, true);
  const TickLine tick = SplitTickLine(korean.lines()[0], inputs);
  const std::string_view seconds = Between(korean.lines()[1], kTimeLabel, "초", inputs);
  Check(Between(outcome.lines()[0], kTickLabel, "%)", inputs) ==
                WithSeparators(Between(korean.lines()[0], kTickLabel, "%)", inputs),
                               separators) &&
            Between(outcome.lines()[1], kTimeLabel, "초", inputs) ==
                WithSeparators(seconds, separators),
        "separators change only the separators of the values",
        inputs + "\n" + outcome.lines()[0] + "\n" + outcome.lines()[1]);

  const NumberSeparators korean949;
  const double perTick = TextToNumber(tick.perTick, korean949);
  Check(IsNumericText(tick.perTick, korean949) &&
            NumberToText(perTick, korean949) == tick.perTick && perTick == std::trunc(perTick),
        "the HP a tick is a whole number in its general form", inputs + "\n" + korean.lines()[0]);
  Check(perTick >= 1 && perTick <= regained + 1e-6 && perTick > regained - 1 - 1e-6,
        "the HP a tick is the whole part of HP times the rate",
        inputs + "\n" + korean.lines()[0] + "\nregained " + Exact(regained));
  const double percent = PatternValue(tick.percent, 2, inputs);
  Check(percent == std::trunc(regen / 200 + 0.5),
        "the percentage shown is the whole part of Regen / 200 + 0.5",
        inputs + "\n" + korean.lines()[0]);
  const double shownSeconds = TextToNumber(seconds, korean949);
  Check(IsNumericText(seconds, korean949) && NumberToText(shownSeconds, korean949) == seconds &&
            shownSeconds == std::trunc(std::trunc(hp / perTick) * 4.5),
        "the time is 4.5 seconds for each whole tick to full HP",
        inputs + "\n" + korean.lines()[1]);
}

// ComputeSiegeExperience on any HP, MP, interval and span texts with any
// separators.
//   fields: HP text, MP text, interval text, span text, decimal separator,
//   grouping separator
// Properties: the refusals come in the order of the checks (HP and MP
// numbers, their ranges, interval and span numbers, a zero interval,
// totals beyond the double range) with their exact texts and kinds; an
// accepted input gives the four lines, the interval and span texts opening
// theirs as typed, the values under other separators differing only in the
// separators, showing the stat value per shot and the totals of
// (span x 60 / interval) shots in 억.

#include "calc/siege_experience.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/pure_stats_oracle.h"

namespace kodelcalc::fuzz {
namespace {

constexpr std::string_view kIntervalLine = "초당 1회 발사 기준 획득 경험치";
constexpr std::string_view kShotLabel = "한발당 경험치(발석차/충차) : ";
constexpr std::string_view kCatapultLabel = "분 동안 획득한 경험치(발석차) : ";
constexpr std::string_view kRamLabel = "분 동안 획득한 경험치(충차) : ";

struct Totals {
  double catapult = 0;
  double ram = 0;
};

// The totals in 억 as the formulas give them, each operation a double one:
// the double range decides which inputs are refused.
Totals TotalsOf(double stat, double interval, double span) {
  const double shots = (span * 60) / interval;
  return Totals{(shots * stat) / 1e8, (shots * (stat + stat)) / 1e8};
}

}  // namespace
}  // namespace kodelcalc::fuzz

void kodelcalc::fuzz::FuzzOne(const std::uint8_t* data, std::size_t size) {
  const Fields fields(data, size);
  const std::string_view hp = fields[0];
  const std::string_view mp = fields[1];
  const std::string_view interval = fields[2];
  const std::string_view span = fields[3];
  const NumberSeparators separators = fields.SeparatorsFrom(4);
  const std::string inputs = "HP " + Quoted(hp) + "\nMP " + Quoted(mp) + "\ninterval " +
                             Quoted(interval) + "\nspan " + Quoted(span) +
                             DescribeSeparators(separators);

  const CalcOutcome outcome = ComputeSiegeExperience(hp, mp, interval, span, separators);
  const Message* refusal = PureStatRefusal(hp, mp, separators);
  if (refusal == nullptr && !IsNumericText(interval, separators)) {
    refusal = &expected::kIntervalNotNumber;
  }
  if (refusal == nullptr && !IsNumericText(span, separators)) refusal = &expected::kSpanNotNumber;
  const double intervalValue = TextToNumber(interval, separators);
  if (refusal == nullptr && intervalValue == 0) refusal = &expected::kIntervalZero;
  const double hpValue = TextToNumber(hp, separators);
  const double mpValue = TextToNumber(mp, separators);
  const double spanValue = TextToNumber(span, separators);
  // The stat value of the compute itself, (HP + HP) + MP x 3.4, decides at
  // the edge of the double range.
  const double stat = (hpValue + hpValue) + mpValue * 3.4;
  if (refusal != nullptr) {
    CheckRefusal(outcome, *refusal, inputs);
    return;
  }
  const Totals totals = TotalsOf(stat, intervalValue, spanValue);
  if (!(std::isfinite(totals.catapult) && std::isfinite(totals.ram))) {
    CheckRefusal(outcome, expected::kSiegeBeyondRange, inputs);
    return;
  }

  CheckLines(outcome, {interval, kShotLabel, span, span}, inputs, false);
  Check(outcome.lines()[0] == std::string(interval) + std::string(kIntervalLine),
        "the first line is the interval text as typed and its words",
        inputs + "\n" + outcome.lines()[0]);
  const std::string catapultLabel = std::string(span) + std::string(kCatapultLabel);
  const std::string ramLabel = std::string(span) + std::string(kRamLabel);

  const std::string koreanInterval = ExactText(intervalValue);
  const std::string koreanSpan = ExactText(spanValue);
  const CalcOutcome korean = ComputeSiegeExperience(
      ExactText(hpValue), ExactText(mpValue), koreanInterval, koreanSpan, NumberSeparators{});
  CheckLines(korean, {koreanInterval, kShotLabel, koreanSpan, koreanSpan}, inputs, true);
  const std::string koreanCatapultLabel = koreanSpan + std::string(kCatapultLabel);
  const std::string koreanRamLabel = koreanSpan + std::string(kRamLabel);
  const std::string_view perShot = Between(korean.lines()[1], kShotLabel, "", inputs);
  const std::string_view catapult =
      Between(korean.lines()[2], koreanCatapultLabel, "억", inputs);
  const std::string_view ram = Between(korean.lines()[3], koreanRamLabel, "억", inputs);
  Check(Between(outcome.lines()[1], kShotLabel, "", inputs) ==
                WithSeparators(perShot, separators) &&
            Between(outcome.lines()[2], catapultLabel, "억", inputs) ==
                WithSeparators(catapult, separators) &&
            Between(outcome.lines()[3], ramLabel, "억", inputs) ==
                WithSeparators(ram, separators),
        "separators change only the separators of the values",
        inputs + "\n" + outcome.lines()[1] + "\n" + outcome.lines()[2] + "\n" +
            outcome.lines()[3]);

  const std::size_t slash = perShot.find('/');
  Check(slash != std::string_view::npos, "the shot line is \"catapult/ram\"",
        inputs + "\n" + korean.lines()[1]);
  Check(ShowsAbout(PatternValue(perShot.substr(0, slash), 0, inputs), stat, 0) &&
            ShowsAbout(PatternValue(perShot.substr(slash + 1), 0, inputs), 2 * stat, 0),
        "a shot gives the stat value, a ram shot twice it",
        inputs + "\n" + korean.lines()[1]);
  Check(ShowsAbout(PatternValue(catapult, 3, inputs), totals.catapult, 3) &&
            ShowsAbout(PatternValue(ram, 3, inputs), totals.ram, 3),
        "the totals are the shots times the value per shot in 억",
        inputs + "\n" + korean.lines()[2] + "\n" + korean.lines()[3] + "\nexpected about " +
            Exact(totals.catapult) + " and " + Exact(totals.ram));
}

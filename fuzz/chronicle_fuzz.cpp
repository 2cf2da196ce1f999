// ComputeChronicleExperience on any HP, MP and chronicle texts with any
// separators.
//   fields: HP text, MP text, chronicle text, decimal separator, grouping
//   separator
// Properties: the three number tests come before the three range tests,
// each refusal with its exact text and kind; an accepted triple gives the
// two lines, whose values under other separators differ only in the
// separators; the converted experience is a quarter of C times the stat
// value, and N full amounts of 2^32 + 1 plus the rest R make it up, R
// below one full amount.

#include "calc/chronicle_experience.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/pure_stats_oracle.h"

namespace kodelcalc::fuzz {
namespace {

constexpr std::string_view kConvertedLabel = "환산된 경험치 :";
constexpr std::string_view kFullAmounts = "번의 풀경 및 ";
constexpr std::string_view kRest = "의 잔여 경험치";

const Message* ExpectedRefusal(std::string_view hp, std::string_view mp,
                               std::string_view chronicle,
                               const NumberSeparators& separators) {
  if (!IsNumericText(hp, separators)) return &expected::kPureHpNotNumber;
  if (!IsNumericText(mp, separators)) return &expected::kPureMpNotNumber;
  if (!IsNumericText(chronicle, separators)) return &expected::kChronicleNotNumber;
  if (!InPureStatRange(TextToNumber(hp, separators))) return &expected::kPureHpRange;
  if (!InPureStatRange(TextToNumber(mp, separators))) return &expected::kPureMpRange;
  const double c = TextToNumber(chronicle, separators);
  if (!(c >= 1 && c <= 50000)) return &expected::kChronicleRange;
  return nullptr;
}

// Line 2 cut into the count of full amounts and the rest.
struct Split {
  std::string_view count;
  std::string_view rest;
};

Split SplitAmounts(std::string_view line, std::string_view inputs) {
  const std::size_t cut = line.find(kFullAmounts);
  Check(cut != std::string_view::npos && line.ends_with(kRest),
        "the second line is \"N번의 풀경 및 R의 잔여 경험치\"",
        std::string(inputs) + "\n" + std::string(line));
  const std::string_view rest = line.substr(cut + kFullAmounts.size());
  return Split{line.substr(0, cut), rest.substr(0, rest.size() - kRest.size())};
}

}  // namespace
}  // namespace kodelcalc::fuzz

void kodelcalc::fuzz::FuzzOne(const std::uint8_t* data, std::size_t size) {
  const Fields fields(data, size);
  const std::string_view hp = fields[0];
  const std::string_view mp = fields[1];
  const std::string_view chronicle = fields[2];
  const NumberSeparators separators = fields.SeparatorsFrom(3);
  const std::string inputs = "HP " + Quoted(hp) + "\nMP " + Quoted(mp) + "\nchronicle " +
                             Quoted(chronicle) + DescribeSeparators(separators);

  const CalcOutcome outcome = ComputeChronicleExperience(hp, mp, chronicle, separators);
  if (const Message* refusal = ExpectedRefusal(hp, mp, chronicle, separators)) {
    CheckRefusal(outcome, *refusal, inputs);
    return;
  }
  CheckLines(outcome, {kConvertedLabel, ""}, inputs, false);

  const double hpValue = TextToNumber(hp, separators);
  const double mpValue = TextToNumber(mp, separators);
  const double c = TextToNumber(chronicle, separators);
  const CalcOutcome korean = ComputeChronicleExperience(
      ExactText(hpValue), ExactText(mpValue), ExactText(c), NumberSeparators{});
  CheckLines(korean, {kConvertedLabel, ""}, inputs, true);
  const std::string_view convertedText =
      Between(korean.lines()[0], kConvertedLabel, "", inputs);
  const Split amounts = SplitAmounts(korean.lines()[1], inputs);
  const Split amountsHere = SplitAmounts(outcome.lines()[1], inputs);
  Check(Between(outcome.lines()[0], kConvertedLabel, "", inputs) ==
                WithSeparators(convertedText, separators) &&
            amountsHere.count == WithSeparators(amounts.count, separators) &&
            amountsHere.rest == WithSeparators(amounts.rest, separators),
        "separators change only the separators of the values",
        inputs + "\n" + outcome.lines()[0] + "\n" + outcome.lines()[1]);

  const double expected = c * PureStatValue(hpValue, mpValue) / 4;
  const double converted = PatternValue(convertedText, 3, inputs);
  Check(ShowsAbout(converted, expected, 3),
        "the converted experience is a quarter of C times the stat value",
        inputs + "\n" + korean.lines()[0] + "\nexpected about " + Exact(expected));

  const double count = TextToNumber(amounts.count, NumberSeparators{});
  Check(IsNumericText(amounts.count, NumberSeparators{}) &&
            NumberToText(count, NumberSeparators{}) == amounts.count &&
            count == std::trunc(count) && count >= 0 && count <= 78,
        "the full amounts are a whole number from 0 to 78", inputs + "\n" + korean.lines()[1]);
  const double rest = PatternValue(amounts.rest, 0, inputs);
  Check(rest >= 0 && rest < kFullExperienceDivisor, "the rest is below one full amount",
        inputs + "\n" + korean.lines()[1]);
  Check(std::fabs(count * kFullExperienceDivisor + rest - expected) <= 2 + expected * 1e-13,
        "the full amounts and the rest make up the converted experience",
        inputs + "\n" + korean.lines()[1] + "\nexpected about " + Exact(expected));
}

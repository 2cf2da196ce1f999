// ComputeHeavenExperience on any HP and MP texts with any separators.
//   fields: HP text, MP text, decimal separator, grouping separator
// Properties: the refusals come numbers first, then ranges, with their
// exact texts and kinds; an accepted pair gives the five lines, whose values
// under other separators differ only in the separators, and which show
// 64, 128, 192 and 250 times the stat value and the totals of 634 and 1402
// times it in 억.

#include "calc/heaven_experience.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/pure_stats_oracle.h"

void kodelcalc::fuzz::FuzzOne(const std::uint8_t* data, std::size_t size) {
  const Fields fields(data, size);
  const std::string_view hp = fields[0];
  const std::string_view mp = fields[1];
  const NumberSeparators separators = fields.SeparatorsFrom(2);
  const std::string inputs =
      "HP " + Quoted(hp) + "\nMP " + Quoted(mp) + DescribeSeparators(separators);

  const CalcOutcome outcome = ComputeHeavenExperience(hp, mp, separators);
  if (const Message* refusal = PureStatRefusal(hp, mp, separators)) {
    CheckRefusal(outcome, *refusal, inputs);
    return;
  }
  const std::vector<std::string_view> labels{"1굴 경험치 : ", "2굴 경험치 : ",
                                             "3굴 경험치 : ", "클리어 경험치 : ",
                                             "총 경험치(휴경 적용시) : "};
  CheckLines(outcome, labels, inputs, false);

  const double hpValue = TextToNumber(hp, separators);
  const double mpValue = TextToNumber(mp, separators);
  const CalcOutcome korean =
      ComputeHeavenExperience(ExactText(hpValue), ExactText(mpValue), NumberSeparators{});
  CheckLines(korean, labels, inputs, true);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::string_view value = Between(outcome.lines()[i], labels[i], "", inputs);
    const std::string_view koreanValue = Between(korean.lines()[i], labels[i], "", inputs);
    Check(value == WithSeparators(koreanValue, separators),
          "separators change only the separators of the values",
          inputs + "\n" + outcome.lines()[i]);
  }

  const double stat = PureStatValue(hpValue, mpValue);
  const double factors[] = {64, 128, 192, 250};
  for (std::size_t i = 0; i < 4; ++i) {
    const double shown =
        PatternValue(Between(korean.lines()[i], labels[i], "", inputs), 0, inputs);
    Check(ShowsAbout(shown, stat * factors[i], 0), "a cave or clear line shows its multiple",
          inputs + "\n" + korean.lines()[i] + "\nexpected about " +
              Exact(stat * factors[i]));
  }
  const std::string_view totals = Between(korean.lines()[4], labels[4], "억)", inputs);
  const std::size_t middle = totals.find("억 (");
  Check(middle != std::string_view::npos, "the totals are \"X억 (Y억)\"",
        inputs + "\n" + korean.lines()[4]);
  const double plain = PatternValue(totals.substr(0, middle), 3, inputs);
  const double weighted =
      PatternValue(totals.substr(middle + std::string_view("억 (").size()), 3, inputs);
  Check(ShowsAbout(plain, stat * 634 / 1e8, 3) && ShowsAbout(weighted, stat * 1402 / 1e8, 3),
        "the totals are 634 and 1402 times the stat value in 억",
        inputs + "\n" + korean.lines()[4]);
}

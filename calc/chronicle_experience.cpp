/*
 * Turns chronicle experience into ordinary experience scaled by the character's stats, then splits
 * it into full amounts and a rest. The HP and MP checks come from the shared pure-stat helpers,
 * whose returned refusal is passed on unchanged. All three texts are tested as numbers before any
 * range is checked, so a malformed chronicle value is reported ahead of an HP out of range.
 */
#include "calc/chronicle_experience.h"

#include <string>

#include "calc/pure_stats.h"
#include "numeric/stat_experience.h"

namespace kodelcalc {

CalcOutcome ComputeChronicleExperience(std::string_view hpText,
                                       std::string_view mpText,
                                       std::string_view chronicleText,
                                       const NumberSeparators& separators) {
  if (auto refusal = CheckPureStatsAreNumbers(hpText, mpText, separators)) {
    return *refusal;
  }
  if (!IsNumericText(chronicleText, separators)) {
    return CalcOutcome::Refuse("연대기 경험치는 숫자로만 입력되어야 합니다.",
                               MessageKind::Information);
  }
  if (auto refusal = CheckPureStatsInRange(hpText, mpText, separators)) {
    return *refusal;
  }
  const double chronicle = TextToNumber(chronicleText, separators);
  if (chronicle > 50000 || chronicle < 1) {
    return CalcOutcome::Refuse(
        "계산 가능한 연대기 경험치의 범위가 아닙니다. 범위는 1~50000 까지 입니다.",
        MessageKind::Error);
  }

  const double stat = StatExperience(hpText, mpText, separators);
  const double converted = (chronicle * stat) / 4;
  // For 67,500,000,000 the quotient is about 15.716, giving 15 full amounts. The integer remainder
  // would be 3,075,490,545, but the fraction times the divisor lands just below it and truncates
  // to 3,075,490,544. Integer arithmetic here would change the displayed result.
  const double quotient = converted / kFullExperienceDivisor;
  const double fullAmounts = Truncate(quotient);
  const double rest = Truncate((quotient - fullAmounts) * kFullExperienceDivisor);
  return CalcOutcome::Lines({
      "환산된 경험치 :" +
          FormatPattern(converted, NumberPattern::ThreeDecimals, separators),
      NumberToText(fullAmounts, separators) + "번의 풀경 및 " +
          FormatPattern(rest, NumberPattern::Whole, separators) +
          "의 잔여 경험치",
  });
}

}  // namespace kodelcalc

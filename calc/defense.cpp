/*
 * Works out how much of a hit gets through a given defense and reports the reduction and the
 * remaining damage. Both texts must pass as numbers before either range is checked, and the
 * defense range is settled before the damage is converted.
 */
#include "calc/defense.h"

namespace kodelcalc {

CalcOutcome ComputeDefenseDamage(std::string_view defenseText,
                                 std::string_view damageText,
                                 const NumberSeparators& separators) {
  if (!IsNumericText(defenseText, separators)) {
    return CalcOutcome::Refuse("방어력은 숫자로만 입력되어야 합니다.",
                               MessageKind::Information);
  }
  if (!IsNumericText(damageText, separators)) {
    return CalcOutcome::Refuse("데미지는 숫자로만 입력되어야 합니다.",
                               MessageKind::Information);
  }
  const double defense = TextToNumber(defenseText, separators);
  if (defense < -200 || defense > 200) {
    return CalcOutcome::Refuse(
        "방어력의 범위를 넘어섰습니다. 범위는 -200~200까지입니다.",
        MessageKind::Error);
  }
  const double damage = TextToNumber(damageText, separators);
  if (damage < 1 || damage > 200000000) {
    return CalcOutcome::Refuse(
        "데미지의 범위를 넘어섰습니다. 범위는 1~2억까지입니다.",
        MessageKind::Error);
  }

  // For a defense of -95, base is 105 / 20 = 5.25, its square 27.5625 and the reduction 72.4375.
  // The reduction runs from 100 at -200 through 0 at defense 0 to -300 at 200, where the negative
  // percentage makes the actual damage four times the hit.
  const double base = (defense + 200) / 20;
  const double reduction = 100 - base * base;
  const double actual = damage - damage * (reduction / 100);
  return CalcOutcome::Lines({
      "데미지 감소율 : " + NumberToText(reduction, separators) + "%",
      "실제 데미지 : " + FormatPattern(actual, NumberPattern::Whole, separators),
  });
}

}  // namespace kodelcalc

/*
 * Looks up a production level's success rate and computes the two figures shown for an
 * enhancement. The two functions mark a missing level differently: FindLevelRate returns nullopt,
 * while ComputeEnhancementRates expects 0.
 */
#include "calc/enhancement.h"

#include <string>

namespace kodelcalc {

std::optional<std::int16_t> FindLevelRate(std::string_view name) {
  for (const ProductionLevel& level : ProductionLevels) {
    if (level.name == name) return level.successRate;
  }
  return std::nullopt;
}

CalcOutcome ComputeEnhancementRates(std::string_view talentText,
                                    std::int16_t levelSuccessRate,
                                    const NumberSeparators& separators) {
  if (talentText.empty()) {
    return CalcOutcome::Refuse("재능을 입력하여 주십시요.", MessageKind::Error);
  }
  if (!IsNumericText(talentText, separators)) {
    return CalcOutcome::Refuse("입력된 재능이 숫자가 아닙니다.",
                               MessageKind::Error);
  }
  const double talent = TextToNumber(talentText, separators);
  if (talent > 100 || talent <= 0) {
    return CalcOutcome::Refuse(
        "입력된 재능이 올바르지 않습니다. 범위는 1~100 입니다.",
        MessageKind::Error);
  }
  // No level in the table has a rate of 0, so the value is free to mean that none is picked. It is
  // tested last, after every complaint about the talent.
  if (levelSuccessRate == 0) {
    return CalcOutcome::Refuse("생산레벨이 선택되지 않았습니다.",
                               MessageKind::Error);
  }

  // The parity is that of the rounded talent, while the halving uses the unrounded one: 3 gives
  // 98.5 + 1 = 99.5, but 2.5 rounds to 2 and gives 98.75 with nothing added.
  const double oddTerm = TextToLong(talentText, separators) % 2 != 0 ? 1 : 0;
  const double durabilityLoss = (100 - talent / 2) + oddTerm;
  return CalcOutcome::Lines({
      "강화성공율 : " + IntegerToText(levelSuccessRate) + "% + 강화성공율 수치",
      "내구도감소율(실패시) : " + NumberToText(durabilityLoss, separators) +
          "% - 패널티감소 수치",
  });
}

}  // namespace kodelcalc

#include "calc/regeneration.h"

#include <string>

namespace kodelcalc {

CalcOutcome ComputeRegeneration(std::string_view hpText,
                                std::string_view regenText,
                                const NumberSeparators& separators) {
  if (!IsNumericText(hpText, separators)) {
    return CalcOutcome::Refuse("순수 체력은 숫자로만 입력되어야 합니다.",
                               MessageKind::Information);
  }
  if (!IsNumericText(regenText, separators)) {
    return CalcOutcome::Refuse("재생력의 총합은 숫자로만 입력되어야 합니다.",
                               MessageKind::Information);
  }
  const double hp = TextToNumber(hpText, separators);
  if (hp < 1 || hp > 5000000) {
    return CalcOutcome::Refuse("계산 가능한 체력의 범위를 넘어섰습니다.",
                               MessageKind::Error);
  }
  const double regen = TextToNumber(regenText, separators);
  if (regen < 1 || regen > 5000) {
    return CalcOutcome::Refuse(
        "계산 가능한 재생력의 수치를 넘어섰습니다. 범위는 1~5000까지 입니다.",
        MessageKind::Error);
  }

  const double regenRate = ((regen / 200) + 0.5) * 0.01;
  const double recoveryPerTick = Truncate(hp * regenRate);
  if (recoveryPerTick == 0) {
    // Less than one HP a tick: full HP is never reached.
    return CalcOutcome::Refuse(
        "4.5초당 체력회복량이 0이므로 풀체까지 걸리는 시간을 계산할 수 "
        "없습니다.",
        MessageKind::Error);
  }
  const double ticksToFull = Truncate(hp / recoveryPerTick);
  const double secondsToFull = Truncate(ticksToFull * 4.5);
  const double shownPercent = Truncate((regen / 200) + 0.5);
  return CalcOutcome::Lines({
      "4.5초당 체력회복량 : " + NumberToText(recoveryPerTick, separators) + "(" +
          FormatPattern(shownPercent, NumberPattern::TwoDecimals, separators) +
          "%" + ")",
      "풀체까지 걸리는 시간 : " + NumberToText(secondsToFull, separators) + "초",
  });
}

}  // namespace kodelcalc

#include "calc/siege_experience.h"

#include <cmath>
#include <string>

#include "calc/pure_stats.h"
#include "numeric/stat_experience.h"

namespace kodelcalc {

CalcOutcome ComputeSiegeExperience(std::string_view hpText,
                                   std::string_view mpText,
                                   std::string_view intervalText,
                                   std::string_view spanText,
                                   const NumberSeparators& separators) {
  if (auto refusal = CheckPureStatsAreNumbers(hpText, mpText, separators)) {
    return *refusal;
  }
  if (auto refusal = CheckPureStatsInRange(hpText, mpText, separators)) {
    return *refusal;
  }
  // The interval and span are checked only after HP and MP, so every input
  // that the HP and MP checks refuse gets their message.
  if (!IsNumericText(intervalText, separators)) {
    return CalcOutcome::Refuse("발사시간은 숫자로만 입력되어야 합니다.",
                               MessageKind::Information);
  }
  if (!IsNumericText(spanText, separators)) {
    return CalcOutcome::Refuse("공경시간은 숫자로만 입력되어야 합니다.",
                               MessageKind::Information);
  }
  const double interval = TextToNumber(intervalText, separators);
  if (interval == 0) {
    return CalcOutcome::Refuse("발사시간은 0이 될 수 없습니다.",
                               MessageKind::Error);
  }

  const double stat = StatExperience(hpText, mpText, separators);
  const double ramShot = stat + stat;
  const double span = TextToNumber(spanText, separators);
  const double shots = (span * 60) / interval;
  const double catapultTotal = (shots * stat) / kEok;
  const double ramTotal = (shots * ramShot) / kEok;
  if (!std::isfinite(catapultTotal) || !std::isfinite(ramTotal)) {
    return CalcOutcome::Refuse(
        "계산 가능한 발사시간 또는 공경시간의 범위가 아닙니다.",
        MessageKind::Error);
  }

  auto whole = [&](double value) {
    return FormatPattern(value, NumberPattern::Whole, separators);
  };
  auto eok = [&](double value) {
    return FormatPattern(value, NumberPattern::ThreeDecimals, separators);
  };
  const std::string spanAsTyped(spanText);
  return CalcOutcome::Lines({
      std::string(intervalText) + "초당 1회 발사 기준 획득 경험치",
      "한발당 경험치(발석차/충차) : " + whole(stat) + "/" + whole(ramShot),
      spanAsTyped + "분 동안 획득한 경험치(발석차) : " + eok(catapultTotal) + "억",
      spanAsTyped + "분 동안 획득한 경험치(충차) : " + eok(ramTotal) + "억",
  });
}

}  // namespace kodelcalc

#include "calc/heaven_experience.h"

#include <string>

#include "calc/pure_stats.h"
#include "numeric/stat_experience.h"

namespace kodelcalc {

CalcOutcome ComputeHeavenExperience(std::string_view hpText,
                                    std::string_view mpText,
                                    const NumberSeparators& separators) {
  if (auto refusal = CheckPureStatsAreNumbers(hpText, mpText, separators)) {
    return *refusal;
  }
  if (auto refusal = CheckPureStatsInRange(hpText, mpText, separators)) {
    return *refusal;
  }

  const double stat = StatExperience(hpText, mpText, separators);
  const double cave1 = (stat * 4) * 16;
  const double cave2 = (stat * 8) * 16;
  const double cave3 = (stat * 12) * 16;
  const double clear = stat * 250;
  // Summed left to right, then divided (not multiplied by 1e-8).
  const double plainTotal = (((cave1 + cave2) + cave3) + clear) / kEok;
  const double weightedTotal =
      ((((cave1 * 3) + (cave2 * 3)) + (cave3 * 3)) + clear) / kEok;

  auto whole = [&](double value) {
    return FormatPattern(value, NumberPattern::Whole, separators);
  };
  auto eok = [&](double value) {
    return FormatPattern(value, NumberPattern::ThreeDecimals, separators);
  };
  return CalcOutcome::Lines({
      "1굴 경험치 : " + whole(cave1),
      "2굴 경험치 : " + whole(cave2),
      "3굴 경험치 : " + whole(cave3),
      "클리어 경험치 : " + whole(clear),
      "총 경험치(휴경 적용시) : " + eok(plainTotal) + "억 (" +
          eok(weightedTotal) + "억)",
  });
}

}  // namespace kodelcalc

#pragma once

// The order of the HP and MP refusals that the three experience calculators
// share, as the fuzz targets expect it, and the stat value of accepted inputs.

#include "fuzz/fuzz_input.h"
#include "tests/expected_messages.h"

namespace kodelcalc::fuzz {

inline bool InPureStatRange(double value) { return value >= 1 && value <= 5000000; }

// The first HP or MP refusal, numbers tested before ranges, or null.
inline const Message* PureStatRefusal(std::string_view hp, std::string_view mp,
                                      const NumberSeparators& separators) {
  if (!IsNumericText(hp, separators)) return &expected::kPureHpNotNumber;
  if (!IsNumericText(mp, separators)) return &expected::kPureMpNotNumber;
  if (!InPureStatRange(TextToNumber(hp, separators))) return &expected::kPureHpRange;
  if (!InPureStatRange(TextToNumber(mp, separators))) return &expected::kPureMpRange;
  return nullptr;
}

// 2 x HP + 3.4 x MP, which lies between 5.4 and 27,000,000 for accepted
// inputs; compared with tolerances, so the order of the operations does not
// matter here.
inline double PureStatValue(double hp, double mp) { return 2 * hp + 3.4 * mp; }

// True when `shown` is `value` as a pattern with `places` decimals shows
// it: within half a unit of the last place, and of the 15 significant
// digits that the patterns keep.
inline bool ShowsAbout(double shown, double value, int places) {
  const double unit = places == 0 ? 1 : places == 2 ? 0.01 : 0.001;
  return std::fabs(shown - value) <= unit / 2 + std::fabs(value) * 1e-13;
}

}  // namespace kodelcalc::fuzz

#pragma once

// The HP and MP refusals that the three experience calculators share, as
// the fuzz targets expect them, and the stat value of accepted inputs.

#include "fuzz/fuzz_input.h"

namespace kodelcalc::fuzz {

inline const Message kHpNotNumber{"순수 체력은 숫자로만 입력되어야 합니다.",
                                  MessageKind::Information};
inline const Message kMpNotNumber{"순수 마력은 숫자로만 입력되어야 합니다.",
                                  MessageKind::Information};
inline const Message kHpRange{"계산 가능한 체력의 범위가 아닙니다.", MessageKind::Error};
inline const Message kMpRange{"계산 가능한 마력의 범위가 아닙니다.", MessageKind::Error};

inline bool InPureStatRange(double value) { return value >= 1 && value <= 5000000; }

// The first HP or MP refusal, numbers tested before ranges, or null.
inline const Message* PureStatRefusal(std::string_view hp, std::string_view mp,
                                      const NumberSeparators& separators) {
  if (!IsNumericText(hp, separators)) return &kHpNotNumber;
  if (!IsNumericText(mp, separators)) return &kMpNotNumber;
  if (!InPureStatRange(TextToNumber(hp, separators))) return &kHpRange;
  if (!InPureStatRange(TextToNumber(mp, separators))) return &kMpRange;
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

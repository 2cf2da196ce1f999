#pragma once

#include <string_view>

#include "numeric/calc_outcome.h"
#include "numeric/number_text.h"

namespace kodelcalc {

// Damage reduction of a defense D (-200 to 200) against a hit of G (1 to
// 200,000,000): base = (D + 200) / 20, reduction = 100 - base x base percent,
// actual = G - G x (reduction / 100). Two lines:
//   "-95", "1000000" -> "데미지 감소율 : 72.4375%", "실제 데미지 : 275,625"
// Refuses, in this order, a defense or damage that is not a number
// (Information), then a defense or damage out of range (Error).
CalcOutcome ComputeDefenseDamage(std::string_view defenseText,
                                 std::string_view damageText,
                                 const NumberSeparators& separators);

}  // namespace kodelcalc

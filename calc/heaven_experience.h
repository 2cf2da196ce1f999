#pragma once

#include <string_view>

#include "numeric/calc_outcome.h"
#include "numeric/number_text.h"

namespace kodelcalc {

// Experience of the 천명 quest for a character of pure HP and MP (each 1 to
// 5,000,000): with S = StatExperience(HP, MP), the caves give S x 64,
// S x 128 and S x 192, clearing gives S x 250, and the totals in 억 count
// the caves once and three times. Five lines:
//   "1000000", "1000000" -> "1굴 경험치 : 345,600,000",
//     "2굴 경험치 : 691,200,000", "3굴 경험치 : 1,036,800,000",
//     "클리어 경험치 : 1,350,000,000",
//     "총 경험치(휴경 적용시) : 34.236억 (75.708억)"
//   "1", "1" -> ..., "총 경험치(휴경 적용시) : .000억 (.000억)"
// Refuses, in this order, an HP or MP that is not a number (Information),
// then an HP or MP out of range (Error).
CalcOutcome ComputeHeavenExperience(std::string_view hpText,
                                    std::string_view mpText,
                                    const NumberSeparators& separators);

}  // namespace kodelcalc

#pragma once

#include <string_view>

#include "numeric/calc_outcome.h"
#include "numeric/number_text.h"

namespace kodelcalc {

// The size of one full experience amount (풀경): 2^32 + 1, exact as a
// double.
inline constexpr double kFullExperienceDivisor = 4294967296.0 + 1;

// Chronicle experience C (1 to 50,000) converted into experience for a
// character of pure HP and MP (each 1 to 5,000,000): (C x S) / 4 with
// S = StatExperience(HP, MP), and that split into N full amounts and the
// rest R, both taken from the floating-point quotient
// q = converted / kFullExperienceDivisor: N = Truncate(q),
// R = Truncate((q - N) x kFullExperienceDivisor). R can be one below the
// integer remainder. Two lines:
//   "1000000", "1000000", "50000" -> "환산된 경험치 :67,500,000,000.000",
//     "15번의 풀경 및 3,075,490,544의 잔여 경험치"
//   "171796.9919", "1", "50000" -> ..., "1번의 풀경 및 의 잔여 경험치"
// Refuses, in this order, an HP, MP or chronicle experience that is not a
// number (Information), then one out of range (Error).
CalcOutcome ComputeChronicleExperience(std::string_view hpText,
                                       std::string_view mpText,
                                       std::string_view chronicleText,
                                       const NumberSeparators& separators);

}  // namespace kodelcalc

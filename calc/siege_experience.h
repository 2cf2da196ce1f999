#pragma once

#include <string_view>

#include "numeric/calc_outcome.h"
#include "numeric/number_text.h"

namespace kodelcalc {

// Experience from firing siege engines for a character of pure HP and MP
// (each 1 to 5,000,000), one shot every `interval` seconds for `span`
// minutes: with S = StatExperience(HP, MP), a catapult shot gives S and a
// battering-ram shot 2S, and shots = (span x 60) / interval, not truncated.
// Four lines; the interval and span texts open lines as typed:
//   "1000000", "1000000", "2.5", "60" ->
//     "2.5초당 1회 발사 기준 획득 경험치",
//     "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
//     "60분 동안 획득한 경험치(발석차) : 77.760억",
//     "60분 동안 획득한 경험치(충차) : 155.520억"
// A zero, negative or fractional span or interval counts as it is.
// Refuses, in this order: an HP or MP that is not a number (Information),
// an HP or MP out of range (Error), an interval or span that is not a
// number (Information), an interval of zero (Error), and totals beyond the
// double range (Error).
CalcOutcome ComputeSiegeExperience(std::string_view hpText,
                                   std::string_view mpText,
                                   std::string_view intervalText,
                                   std::string_view spanText,
                                   const NumberSeparators& separators);

}  // namespace kodelcalc

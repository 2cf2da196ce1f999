#pragma once

#include <string_view>

#include "numeric/calc_outcome.h"
#include "numeric/number_text.h"

namespace kodelcalc {

// HP regained per 4.5-second tick and the seconds from nothing to full HP,
// for a pure HP of 1 to 5,000,000 and a regeneration total of 1 to 5000:
// rate = (Regen / 200 + 0.5) x 0.01, perTick = Truncate(HP x rate),
// ticks = Truncate(HP / perTick), seconds = Truncate(ticks x 4.5), and the
// shown percentage is Truncate(Regen / 200 + 0.5). Two lines:
//   "1000000", "1400" -> "4.5초당 체력회복량 : 75000(7.00%)",
//                        "풀체까지 걸리는 시간 : 58초"
//   "1000000", "40"   -> "4.5초당 체력회복량 : 6999(.00%)",
//                        "풀체까지 걸리는 시간 : 639초"
// (HP x rate is 6999.999999999999 there: each step is rounded to a double
// in this order.) Refuses, in this order, an HP or regeneration text that is
// not a number (Information), then an HP or regeneration out of range
// (Error), then, with an Error, inputs that regain less than one HP a tick
// (HP 198 with Regen 1, HP 1 with any Regen), for which no time exists.
CalcOutcome ComputeRegeneration(std::string_view hpText,
                                std::string_view regenText,
                                const NumberSeparators& separators);

}  // namespace kodelcalc

#pragma once

#include <optional>
#include <string_view>

#include "numeric/calc_outcome.h"
#include "numeric/number_text.h"

// The checks of a character's pure HP and MP that the three experience
// calculators share. Each gives the refusal of the first text that fails,
// or nothing when both pass.

namespace kodelcalc {

// "순수 체력은 숫자로만 입력되어야 합니다." when the HP text is not a number,
// else "순수 마력은 숫자로만 입력되어야 합니다." when the MP text is not;
// both Information.
std::optional<CalcOutcome> CheckPureStatsAreNumbers(
    std::string_view hpText, std::string_view mpText,
    const NumberSeparators& separators);

// For two number texts: "계산 가능한 체력의 범위가 아닙니다." when the HP lies
// outside 1 to 5,000,000, else "계산 가능한 마력의 범위가 아닙니다." when the
// MP does; both Error. "1" and "5000000" pass, "0.5" and "5000000.5" fail.
std::optional<CalcOutcome> CheckPureStatsInRange(
    std::string_view hpText, std::string_view mpText,
    const NumberSeparators& separators);

}  // namespace kodelcalc

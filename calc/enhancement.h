#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "numeric/calc_outcome.h"
#include "numeric/number_text.h"

namespace kodelcalc {

// One production level: its name as the list shows it and its base
// enhancement success rate in percent.
struct ProductionLevel {
  std::string_view name;
  std::int16_t successRate;
};

// The ten production levels in list order, each rate 5 above the last.
inline constexpr std::array<ProductionLevel, 10> ProductionLevels{{
    {"왕초보", 35},
    {"초보", 40},
    {"견습", 45},
    {"도제", 50},
    {"숙련", 55},
    {"전문", 60},
    {"장인", 65},
    {"명장인", 70},
    {"대장인", 75},
    {"절대장인", 80},
}};

// The success rate of the level named exactly `name` (nothing trimmed), or
// nothing: "도제" -> 50, "절대장인" -> 80, " 도제" -> nothing.
std::optional<std::int16_t> FindLevelRate(std::string_view name);

// The base success rate of the picked level (0: none picked) and the
// durability lost on a failed enhancement for a talent above 0 and at most
// 100: (100 - talent / 2) + 1 when the talent rounded half to even is odd,
// not clamped. Two lines:
//   "10", 50 -> "강화성공율 : 50% + 강화성공율 수치",
//               "내구도감소율(실패시) : 95% - 패널티감소 수치"
//   "1", 35  -> ... "내구도감소율(실패시) : 100.5% - 패널티감소 수치"
// Refuses with an Error, in this order: an empty talent, a talent that is
// not a number, a talent out of range, no level picked.
CalcOutcome ComputeEnhancementRates(std::string_view talentText,
                                    std::int16_t levelSuccessRate,
                                    const NumberSeparators& separators);

}  // namespace kodelcalc

#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "numeric/calc_outcome.h"
#include "numeric/number_text.h"

namespace kodelcalc {

// The slot value of a slot whose "none" entry was chosen: protection 0, but
// unlike 0 (nothing chosen yet) a choice made.
inline constexpr double NoItemMarker = 77.0;

// One entry of an equipment list: its name as the list shows it and its
// durability protection, a fraction between 0 and 1, or NoItemMarker.
struct ProtectionItem {
  std::string_view name;
  double rate;
};

// The helmet list, in list order.
inline constexpr std::array<ProtectionItem, 5> HelmetItems{{
    {"강철투구", 0.3},
    {"세시투구", 0.5},
    {"연청투구", 0.7},
    {"연홍투구", 0.7},
    {"투구 없음", NoItemMarker},
}};

// The right-hand and left-hand lists, in list order; they differ only in
// their "none" entry.
inline constexpr std::array<ProtectionItem, 7> RightHandItems{{
    {"청동손목보호대", 0.1},
    {"강철손목보호대", 0.15},
    {"구리패", 0.15},
    {"강철패", 0.2},
    {"은장패", 0.25},
    {"금장패", 0.3},
    {"오른손템 없음", NoItemMarker},
}};
inline constexpr std::array<ProtectionItem, 7> LeftHandItems{{
    {"청동손목보호대", 0.1},
    {"강철손목보호대", 0.15},
    {"구리패", 0.15},
    {"강철패", 0.2},
    {"은장패", 0.25},
    {"금장패", 0.3},
    {"왼손템 없음", NoItemMarker},
}};

// The slot value of the entry of `items` named exactly `name` (case and
// blanks count), or nothing:
//   HelmetItems, "강철투구" -> 0.3; "투구 없음" -> NoItemMarker;
//   "강철투구 " -> nothing
std::optional<double> FindItemRate(std::span<const ProtectionItem> items,
                                   std::string_view name);

// The combined durability protection of three slots, each 0 (nothing chosen
// yet), NoItemMarker (read as 0) or an item's fraction: the unprotected
// part U = ((1 - h) x (1 - r)) x (1 - l) and the rate (1 - U) x 100, shown
// with three decimals. Two lines:
//   0.3, 0.1, 0.1 -> "해당 아이템의 아이템 내구도 보호율은", "43.300% 입니다."
//   NoItemMarker x 3 -> "해당 아이템의 아이템 내구도 보호율은", ".000% 입니다."
// Refuses with an Error the first slot still 0: helmet, right, left hand.
CalcOutcome ComputeProtectionRate(double helmetRate, double rightHandRate,
                                  double leftHandRate,
                                  const NumberSeparators& separators);

}  // namespace kodelcalc

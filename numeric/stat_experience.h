#pragma once

#include <string_view>

#include "numeric/number_text.h"

namespace kodelcalc {

// The experience value of a character's pure HP and MP, 2 x HP + 3.4 x MP,
// evaluated as (HP + HP) + (MP x 3.4), each operation rounded to a double.
//   "1000000", "1000000" -> 5400000;  "1", "1" -> the double nearest 5.4
// Only for texts that IsNumericText accepts.
double StatExperience(std::string_view hpText, std::string_view mpText,
                      const NumberSeparators& separators);

}  // namespace kodelcalc

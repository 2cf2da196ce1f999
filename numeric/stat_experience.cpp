/*
 * Adds both texts after weighting them, so "10" and "10" give 20 + 34 = 54, and "" counts as 0.
 */
#include "numeric/stat_experience.h"

namespace kodelcalc {

double StatExperience(std::string_view hpText, std::string_view mpText,
                      const NumberSeparators& separators) {
  const double hp = TextToNumber(hpText, separators);
  const double mp = TextToNumber(mpText, separators);
  const double mpPart = mp * 3.4;
  return (hp + hp) + mpPart;
}

}  // namespace kodelcalc

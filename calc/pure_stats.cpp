#include "calc/pure_stats.h"

namespace kodelcalc {
namespace {

bool IsPureStatInRange(double value) { return value >= 1 && value <= 5000000; }

}  // namespace

std::optional<CalcOutcome> CheckPureStatsAreNumbers(
    std::string_view hpText, std::string_view mpText,
    const NumberSeparators& separators) {
  if (!IsNumericText(hpText, separators)) {
    return CalcOutcome::Refuse("순수 체력은 숫자로만 입력되어야 합니다.",
                               MessageKind::Information);
  }
  if (!IsNumericText(mpText, separators)) {
    return CalcOutcome::Refuse("순수 마력은 숫자로만 입력되어야 합니다.",
                               MessageKind::Information);
  }
  return std::nullopt;
}

std::optional<CalcOutcome> CheckPureStatsInRange(
    std::string_view hpText, std::string_view mpText,
    const NumberSeparators& separators) {
  if (!IsPureStatInRange(TextToNumber(hpText, separators))) {
    return CalcOutcome::Refuse("계산 가능한 체력의 범위가 아닙니다.",
                               MessageKind::Error);
  }
  if (!IsPureStatInRange(TextToNumber(mpText, separators))) {
    return CalcOutcome::Refuse("계산 가능한 마력의 범위가 아닙니다.",
                               MessageKind::Error);
  }
  return std::nullopt;
}

}  // namespace kodelcalc

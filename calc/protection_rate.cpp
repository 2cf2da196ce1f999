#include "calc/protection_rate.h"

#include <string>

namespace kodelcalc {
namespace {

double Protection(double slotValue) {
  return slotValue == NoItemMarker ? 0.0 : slotValue;
}

}  // namespace

std::optional<double> FindItemRate(std::span<const ProtectionItem> items,
                                   std::string_view name) {
  for (const ProtectionItem& item : items) {
    if (item.name == name) return item.rate;
  }
  return std::nullopt;
}

CalcOutcome ComputeProtectionRate(double helmetRate, double rightHandRate,
                                  double leftHandRate,
                                  const NumberSeparators& separators) {
  if (helmetRate == 0) {
    return CalcOutcome::Refuse(
        "투구아이템이 선택되지 않았습니다. 투구가 없는경우는 '투구 없음'을 "
        "선택하여 주시기 바랍니다.",
        MessageKind::Error);
  }
  if (rightHandRate == 0) {
    return CalcOutcome::Refuse(
        "오른손아이템이 선택되지 않았습니다. 오른손아이템이 없는경우는 "
        "'오른손템 없음'을 선택하여 주시기 바랍니다.",
        MessageKind::Error);
  }
  if (leftHandRate == 0) {
    return CalcOutcome::Refuse(
        "왼손아이템이 선택되지 않았습니다. 왼손아이템이 없는경우는 "
        "'왼손템 없음'을 선택하여 주시기 바랍니다.",
        MessageKind::Error);
  }

  const double unprotected = ((1 - Protection(helmetRate)) *
                              (1 - Protection(rightHandRate))) *
                             (1 - Protection(leftHandRate));
  const double rate = (1 - unprotected) * 100;
  return CalcOutcome::Lines({
      "해당 아이템의 아이템 내구도 보호율은",
      FormatPattern(rate, NumberPattern::ThreeDecimals, separators) + "% 입니다.",
  });
}

}  // namespace kodelcalc

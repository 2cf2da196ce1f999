#pragma once

#include <string_view>

#include "numeric/calc_outcome.h"
#include "numeric/number_text.h"

namespace kodelcalc {

// Which way an amount is converted; the two directions undo each other.
enum class ConversionDirection {
  CashToGameMoney,  // amount x ratio / ratio 2, in 전
  GameMoneyToCash,  // amount x ratio 2 / ratio, in 원
};

// An amount of 0 to 2,000,000 converted by a ratio and a ratio 2 of 1 to
// 2,000,000 each, the product formed first, then divided. One line, the
// value with two decimals and its unit:
//   "10000", "500", "1.1", CashToGameMoney -> "4,545,454.55전"
//   "10000", "500", "1.1", GameMoneyToCash -> "22.00원"
//   "0", "500", "1.1", CashToGameMoney     -> ".00전"
// Refuses, in this order, an amount, ratio or ratio 2 that is not a number
// (Information), then any of them out of range (Error, one message).
CalcOutcome ComputeCashConversion(std::string_view amountText,
                                  std::string_view ratioText,
                                  std::string_view ratio2Text,
                                  ConversionDirection direction,
                                  const NumberSeparators& separators);

}  // namespace kodelcalc

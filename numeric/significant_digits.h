#pragma once

#include <string>

namespace kodelcalc {

// |x| rounded to 15 significant digits, as its exact binary value lies
// between them, halves to the even digit: the digits, always 15, and the
// decimal exponent of the first. x is finite and not zero.
//   0.1 -> "100000000000000", -1;  -72.4375 -> "724375000000000", 1
//   1000000000000005 -> "100000000000000", 15 (a half: to the even 0)
//   1000000000000015 -> "100000000000002", 15
//   0.3 (0.299999999999999988897...) -> "300000000000000", -1
//   9.999999999999999e22 -> "100000000000000", 23
// It gives what std::to_chars gives in scientific form with 14 decimals,
// without that form's tables of powers (about 100 KB in a WebAssembly
// module), by comparing |x| exactly with the decimal halves around it.
struct SignificantForm {
  std::string digits;
  int exponent = 0;
};
SignificantForm SignificantDigitsOf(double x);

}  // namespace kodelcalc

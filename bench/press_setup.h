#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/system_services.h"

namespace kodelcalc {

// What both programs' press benchmarks give the windows: Korean separators,
// a fixed moment, an opener that opens nothing.
inline SystemServices BenchmarkServices() {
  SystemServices services;
  services.separators = [] { return NumberSeparators{".", ","}; };
  services.now = [] { return SaveMoment{"2008-04-04", "오후 3:04:05"}; };
  services.openWebAddress = [](std::string_view) { return false; };
  return services;
}

// Lines of the lengths a calculator writes, the longest first.
inline const std::string kResultLineShapes[] = {
    "총 경험치(휴경 적용시) : 171.180억 (378.540억)", "데미지 감소율 : 72.4375%",
    "실제 데미지 : 275,625", "1굴 경험치 : 345,600,000"};

// `count` lines of those shapes, in turn.
inline std::vector<std::string> ResultLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(kResultLineShapes[i % 4]);
  return lines;
}

}  // namespace kodelcalc

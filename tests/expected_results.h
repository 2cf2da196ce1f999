#pragma once

// Results the windows must give, written once for the tests of every
// toolkit: what 천명 experience shows and saves for its default texts, and
// where the about window's links lead.

#include <string>
#include <string_view>
#include <vector>

namespace kodelcalc::expected {

// The five lines one press of komi's 계산하기 appends with its default texts.
inline const std::vector<std::string> kHeavenDefaultLines{
    "1굴 경험치 : 345,600,000",
    "2굴 경험치 : 691,200,000",
    "3굴 경험치 : 1,036,800,000",
    "클리어 경험치 : 1,350,000,000",
    "총 경험치(휴경 적용시) : 34.236억 (75.708억)",
};

// The result file (as text, before code page 949) that komi saves after one
// press with its default texts, at the tests' fixed moment 2008-04-04
// 오후 3:04:05.
inline std::string HeavenDefaultsSaved() {
  std::string text =
      "천명 경험치 계산 결과 (2008-04-04 오후 3:04:05)\r\n\r\n"
      "입력된 체력 :1,000,000\r\n입력된 마력 :1,000,000\r\n\r\n";
  for (const std::string& line : kHeavenDefaultLines) text += line + "\r\n";
  return text + "\r\nMade by Nebrix (푸른돌@가람)\r\n";
}

// The about window's links: the label and the address it opens.
struct Link {
  std::string_view label;
  std::string_view address;
};
inline constexpr std::string_view kCharacterPage =
    "https://www.kodel.example/character?server=가람&name=푸른돌";
inline constexpr std::string_view kBlogPost =
    "https://blog.kodel.example/posts/kodel-calculator-0.2";
inline constexpr Link kLinks[] = {
    {"Label16", kCharacterPage},
    {"Label17", kBlogPost},
    {"Label11", "https://cafe.kodel.example/kodelusers"},
    {"Label13", "https://cafe.kodel.example/byeolbit"},
    {"Label4", "https://village.kodel.example/"},
};

}  // namespace kodelcalc::expected

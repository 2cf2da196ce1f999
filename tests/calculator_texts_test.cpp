// The texts that list the calculators (the READMEs, the package's
// description, the desktop entry, the metainfo, the manual page, the
// Windows program's 읽어보기, the web page and its manifest) against the
// main window's rows: each names every calculator that a button of the
// main window opens, so that a calculator added there fails here until
// the texts say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/kocalc.h"
#include "form_fakes.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// The word by which the texts name each calculator, in English and in
// Korean.
struct CalculatorWords {
  std::string_view window;
  std::string_view english;
  std::string_view korean;
};
constexpr CalculatorWords kWords[] = {
    {"koac", "defense", "방어력"},
    {"koti", "regeneration", "재생력"},
    {"komi", "천명", "천명"},
    {"kosg", "siege", "공성"},
    {"kocl", "chronicle", "연대기"},
    {"koex", "cash", "캐시"},
    {"kora", "durability", "내구"},
    {"kosu", "enhancement", "강화"},
};

// A text that lists the calculators, in the languages it lists them in.
struct ListingText {
  const char8_t* file;  // from the sources' top folder
  bool english;
  bool korean;
};
constexpr ListingText kTexts[] = {
    {u8"README.md", true, false},
    {u8"README.ko.md", false, true},
    {u8"packaging/Packaging.cmake", true, false},
    {u8"packaging/io.github.kodelcalc.kodelcalc.desktop", true, true},
    {u8"packaging/io.github.kodelcalc.kodelcalc.metainfo.xml.in", true, true},
    {u8"packaging/kodelcalc.1.in", true, false},
    {u8"packaging/읽어보기.txt.in", false, true},
    {u8"web/site/index.html.in", false, true},
    {u8"web/site/manifest.webmanifest", false, true},
};

// The calculators the main window's buttons open: the windows with a
// result list, by name, in the rows' order.
std::vector<std::string> CalculatorsOfTheMainWindow() {
  FixedServices fixed;
  FakeDesktop desktop(fixed.services);
  desktop.StartProgram();
  std::vector<std::string> calculators;
  for (const Control& row : Kocalc::kForm.controls) {
    if (row.kind != ControlKind::Button) continue;
    desktop.ViewOf("Kocalc")->Click(row.name);
    desktop.ViewOf("Kocalc")->TakeMessages();
    for (const std::string& name : desktop.OpenNames()) {
      if (name == "Kocalc") continue;
      Form& opened = *desktop.Windows().FindOpen(name);
      if (FindControl(opened.Description(), "List1") != nullptr) calculators.push_back(name);
      desktop.Windows().CloseWindow(opened);
    }
    desktop.Settle();
  }
  return calculators;
}

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

std::string ContentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(CalculatorTexts, NameEveryCalculatorTheMainWindowOpens) {
  const std::vector<std::string> calculators = CalculatorsOfTheMainWindow();
  ASSERT_EQ(calculators.size(), std::size(kWords)) << "a calculator has no words here, or words "
                                                      "here name no calculator";
  for (const ListingText& text : kTexts) {
    const std::filesystem::path file = std::filesystem::path(KODELCALC_SOURCE_DIR) / text.file;
    SCOPED_TRACE(file.string());
    const std::string content = Lowered(ContentOf(file));
    ASSERT_FALSE(content.empty()) << "no such text";
    for (const std::string& calculator : calculators) {
      const auto words = std::find_if(std::begin(kWords), std::end(kWords),
                                      [&](const auto& w) { return w.window == calculator; });
      ASSERT_NE(words, std::end(kWords))
          << calculator << " has no words here: add them, and the calculator to the texts";
      if (text.english) {
        EXPECT_NE(content.find(words->english), std::string::npos)
            << "no \"" << words->english << "\" (" << calculator << ")";
      }
      if (text.korean) {
        EXPECT_NE(content.find(words->korean), std::string::npos)
            << "no \"" << words->korean << "\" (" << calculator << ")";
      }
    }
  }
}

}  // namespace
}  // namespace kodelcalc

// What the Qt program answers on its command line before any window:
// --version and --help, between Qt's own options, which are left to Qt.
#include "qt/command_line.h"

#include <gtest/gtest.h>

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace kodelcalc {
namespace {

// AnswerCommandLine over `arguments`, the program's name put first.
std::optional<QString> Answer(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "kodelcalc");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(arguments.size());
  return AnswerCommandLine(argc, argv.data(), QStringLiteral("9.8"));
}

TEST(AnswerCommandLine, VersionPrintsTheNameAndTheVersion) {
  const std::vector<std::vector<std::string>> asks = {
      {"--version"},
      {"-v"},
      {"-platform", "offscreen", "--version"},
      {"--version", "-style", "Fusion"},
  };
  for (const auto& arguments : asks) {
    SCOPED_TRACE(arguments.front());
    const std::optional<QString> answer = Answer(arguments);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->toStdString(), "kodelcalc 9.8\n");
  }
}

TEST(AnswerCommandLine, HelpNamesTheOptionsAndQtsOwn) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"-platform", "offscreen", "--help"}}) {
    SCOPED_TRACE(arguments.back());
    const std::optional<QString> answer = Answer(arguments);
    ASSERT_TRUE(answer.has_value());
    const std::string text = answer->toStdString();
    EXPECT_EQ(text.rfind("Usage: ", 0), 0u) << text;
    EXPECT_NE(text.find("  -h, --help "), std::string::npos) << text;
    EXPECT_NE(text.find("  -v, --version "), std::string::npos) << text;
    EXPECT_NE(text.find("-platform offscreen"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
  }
}

// The program then starts, and QApplication reads what it knows.
TEST(AnswerCommandLine, LeavesQtsOptionsAndAnyOtherToTheProgram) {
  const std::vector<std::vector<std::string>> starts = {
      {},
      {"offscreen"},  // a word, no option
      {"-platform", "offscreen"},
      {"--platform", "offscreen"},
      {"-reverse"},  // a word, not -r -e -v -e ...
      {"-style", "Fusion", "-qwindowtitle", "x"},
      {"--unknown"},
      {"--", "--version"},  // after "--", no option
  };
  for (const auto& arguments : starts) {
    SCOPED_TRACE(arguments.empty() ? std::string("(none)") : arguments.front());
    EXPECT_FALSE(Answer(arguments).has_value());
  }
}

}  // namespace
}  // namespace kodelcalc

// What the Qt program answers on its command line before any window:
// --version and --help in the user's language, between Qt's own options,
// which are left to Qt; and an option that neither knows, which ends it.
// The last tests run the real program as a user would.
#include "qt/command_line.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

namespace kodelcalc {
namespace {

using Arguments = std::vector<std::string>;

// argv of `arguments`, the program's name put first.
class CommandLine {
 public:
  explicit CommandLine(Arguments arguments) : arguments_(std::move(arguments)) {
    arguments_.insert(arguments_.begin(), "kodelcalc");
    for (std::string& argument : arguments_) argv_.push_back(argument.data());
    argv_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(arguments_.size()); }
  char** argv() { return argv_.data(); }

 private:
  Arguments arguments_;
  std::vector<char*> argv_;
};

std::optional<QString> Answer(Arguments arguments,
                              CommandLineLanguage language = CommandLineLanguage::English) {
  CommandLine line(std::move(arguments));
  return AnswerCommandLine(line.argc(), line.argv(), QStringLiteral("9.8+g1a2b3c4"), language);
}

std::optional<QString> Refusal(Arguments arguments,
                               CommandLineLanguage language = CommandLineLanguage::English) {
  CommandLine line(std::move(arguments));
  return RefuseUnknownOption(line.argc(), line.argv(), language);
}

TEST(AnswerCommandLine, VersionPrintsTheNameAndTheVersion) {
  const std::vector<Arguments> asks = {
      {"--version"},
      {"-v"},
      {"-version"},
      {"-platform", "offscreen", "--version"},
      {"--version", "-style", "Fusion"},
      {"--help", "--version"},
  };
  for (const auto& arguments : asks) {
    SCOPED_TRACE(arguments.front());
    const std::optional<QString> answer = Answer(arguments, CommandLineLanguage::Korean);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->toStdString(), "kodelcalc 9.8+g1a2b3c4\n");
  }
}

TEST(AnswerCommandLine, HelpNamesTheOptionsAndQtsOwnInTheUsersLanguage) {
  struct Case {
    CommandLineLanguage language;
    std::string usage, help, version, qt;
  };
  const std::vector<Case> cases = {
      {CommandLineLanguage::English, "Usage: kodelcalc [options]\n",
       "  -h, --help     Displays this help.\n",
       "  -v, --version  Displays version information.\n", "-platform offscreen to run"},
      {CommandLineLanguage::Korean, "사용법: kodelcalc [옵션]\n",
       "  -h, --help     이 도움말을 보여 줍니다.\n", "  -v, --version  버전을 보여 줍니다.\n",
       "-platform offscreen을 주면"},
  };
  for (const Case& expected : cases) {
    for (const Arguments& arguments :
         std::vector<Arguments>{{"--help"}, {"-h"}, {"-help"}, {"-platform", "offscreen", "--help"}}) {
      SCOPED_TRACE(expected.usage + arguments.back());
      const std::optional<QString> answer = Answer(arguments, expected.language);
      ASSERT_TRUE(answer.has_value());
      const std::string text = answer->toStdString();
      EXPECT_EQ(text.rfind(expected.usage, 0), 0u) << text;
      EXPECT_NE(text.find(expected.help), std::string::npos) << text;
      EXPECT_NE(text.find(expected.version), std::string::npos) << text;
      EXPECT_NE(text.find(expected.qt), std::string::npos) << text;
      EXPECT_EQ(text.back(), '\n');
    }
  }
}

// The program then starts, and QApplication reads what it knows.
TEST(AnswerCommandLine, LeavesQtsOptionsAndAnyOtherToTheProgram) {
  const std::vector<Arguments> starts = {
      {},
      {"offscreen"},  // a word, no option
      {"-platform", "offscreen"},
      {"--platform", "offscreen"},
      {"-reverse"},  // a word, not -r -e -v -e ...
      {"-style", "Fusion", "-qwindowtitle", "x"},
      {"--unknown"},
      {"--", "--version"},  // after "--", no option
      {"-", "-vh"},
  };
  for (const auto& arguments : starts) {
    SCOPED_TRACE(arguments.empty() ? std::string("(none)") : arguments.front());
    EXPECT_FALSE(Answer(arguments).has_value());
  }
}

// What QApplication leaves in argv: an option there is one Qt did not take.
TEST(RefuseUnknownOption, NamesTheFirstOptionLeftOnOneLine) {
  struct Case {
    Arguments arguments;
    std::optional<std::string> english, korean;
  };
  const std::vector<Case> cases = {
      {{"--bogus"},
       "kodelcalc: unknown option '--bogus'; kodelcalc --help lists the options\n",
       "kodelcalc: 알 수 없는 옵션입니다: --bogus (옵션은 kodelcalc --help로 볼 수 있습니다)\n"},
      {{"offscreen", "-x", "--bogus"},
       "kodelcalc: unknown option '-x'; kodelcalc --help lists the options\n",
       "kodelcalc: 알 수 없는 옵션입니다: -x (옵션은 kodelcalc --help로 볼 수 있습니다)\n"},
      {{}, std::nullopt, std::nullopt},
      {{"offscreen", "결과저장.txt"}, std::nullopt, std::nullopt},
      {{"-"}, std::nullopt, std::nullopt},
      {{"--", "--bogus"}, std::nullopt, std::nullopt},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.arguments.empty() ? std::string("(none)") : expected.arguments.back());
    const auto english = Refusal(expected.arguments, CommandLineLanguage::English);
    const auto korean = Refusal(expected.arguments, CommandLineLanguage::Korean);
    EXPECT_EQ(english ? std::optional(english->toStdString()) : std::nullopt, expected.english);
    EXPECT_EQ(korean ? std::optional(korean->toStdString()) : std::nullopt, expected.korean);
  }
}

// The real program, started as a user starts it, on Qt's offscreen
// platform, in the locale `locale` (LC_ALL; LANGUAGE as `language`).
struct ProgramRun {
  bool finished = false;
  int exitCode = -1;
  std::string out, error;
};

ProgramRun RunProgram(const QStringList& arguments, const QString& locale,
               const QString& language = QString(), int waitMilliseconds = 60000) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // A runtime folder of its own, as a desktop session gives, so that Qt has
  // nothing to say about it on the standard error.
  const QTemporaryDir runtime;
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  environment.insert(QStringLiteral("LC_ALL"), locale);
  environment.remove(QStringLiteral("LANGUAGE"));
  if (!language.isEmpty()) environment.insert(QStringLiteral("LANGUAGE"), language);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(KODELCALC_PROGRAM), arguments);
  EXPECT_TRUE(process.waitForStarted(30000)) << process.errorString().toStdString();
  ProgramRun run;
  run.finished = process.waitForFinished(waitMilliseconds);
  if (!run.finished) {
    process.kill();
    process.waitForFinished(30000);
  } else {
    run.exitCode = process.exitCode();
  }
  run.out = process.readAllStandardOutput().toStdString();
  run.error = process.readAllStandardError().toStdString();
  return run;
}

TEST(ProgramCommandLine, HelpIsInTheUsersLanguage) {
  struct Case {
    QString locale, language;
    std::string usage;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("C.UTF-8"), {}, "Usage: "},
      {QStringLiteral("ko_KR.UTF-8"), {}, "사용법: "},
      {QStringLiteral("C.UTF-8"), QStringLiteral("ko:en"), "사용법: "},
      {QStringLiteral("ko_KR.UTF-8"), QStringLiteral("en_US"), "Usage: "},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE((expected.locale + " " + expected.language).toStdString());
    const ProgramRun run = RunProgram({QStringLiteral("--help")}, expected.locale, expected.language);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.out.rfind(expected.usage + KODELCALC_PROGRAM, 0), 0u) << run.out;
  }
  const ProgramRun version = RunProgram({QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                  QStringLiteral("--version")},
                                 QStringLiteral("ko_KR.UTF-8"));
  ASSERT_TRUE(version.finished);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "kodelcalc " KODELCALC_VERSION "\n");
}

TEST(ProgramCommandLine, AnUnknownOptionEndsItWithTwoAndOneLine) {
  for (const QStringList& arguments :
       {QStringList{QStringLiteral("--bogus")},
        QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-x")},
        QStringList{QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--bogus")}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const std::string option = arguments.last().toStdString();
    const ProgramRun english = RunProgram(arguments, QStringLiteral("C.UTF-8"));
    ASSERT_TRUE(english.finished) << "the window started";
    EXPECT_EQ(english.exitCode, 2);
    EXPECT_EQ(english.error, "kodelcalc: unknown option '" + option +
                                 "'; kodelcalc --help lists the options\n");
    EXPECT_EQ(english.out, "");
    const ProgramRun korean = RunProgram(arguments, QStringLiteral("ko_KR.UTF-8"));
    ASSERT_TRUE(korean.finished) << "the window started";
    EXPECT_EQ(korean.exitCode, 2);
    EXPECT_EQ(korean.error, "kodelcalc: 알 수 없는 옵션입니다: " + option +
                                " (옵션은 kodelcalc --help로 볼 수 있습니다)\n");
  }
}

// Qt's options, each in both of its forms, and a word: the program takes
// them and shows its main window, so it is still running when stopped.
TEST(ProgramCommandLine, QtsOwnOptionsStillStartTheWindow) {
  for (const QStringList& arguments :
       {QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
                    QStringLiteral("Fusion"), QStringLiteral("-reverse")},
        QStringList{QStringLiteral("--platform"), QStringLiteral("offscreen"),
                    QStringLiteral("--qwindowtitle"), QStringLiteral("x"),
                    QStringLiteral("-qwindowgeometry"), QStringLiteral("640x480+0+0")},
        QStringList{QStringLiteral("-stylesheet=none.css"), QStringLiteral("-widgetcount"),
                    QStringLiteral("offscreen"), QStringLiteral("--"), QStringLiteral("--bogus")}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const ProgramRun run = RunProgram(arguments, QStringLiteral("C.UTF-8"), QString(), 4000);
    EXPECT_FALSE(run.finished) << "it ended with " << run.exitCode << ": " << run.error;
  }
}

}  // namespace
}  // namespace kodelcalc

#include "qt/command_line.h"

#include <QLocale>
#include <QStringList>
#include <string_view>

namespace kodelcalc {

namespace {

// The options before "--": argv[1] up to it, or to the end.
int OptionsEnd(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--") return i;
  }
  return argc;
}

// An option's name: the word after its one or two dashes, or nothing for
// a word that is no option ("offscreen", "-").
std::string_view OptionName(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-') return {};
  argument.remove_prefix(argument[1] == '-' ? 2 : 1);
  return argument;
}

bool Asks(int argc, char** argv, std::string_view letter, std::string_view word) {
  const int end = OptionsEnd(argc, argv);
  for (int i = 1; i < end; ++i) {
    const std::string_view name = OptionName(argv[i]);
    if (name == letter || name == word) return true;
  }
  return false;
}

CommandLineLanguage LanguageOr(std::optional<CommandLineLanguage> language) {
  return language ? *language : UserCommandLineLanguage();
}

QString HelpText(const QString& program, CommandLineLanguage language) {
  if (language == CommandLineLanguage::Korean) {
    return QStringLiteral(
               "사용법: %1 [옵션]\n"
               "온라인 게임 코델 플레이어를 위한 계산기 모음입니다.\n"
               "Qt의 옵션도 받습니다. 예를 들어 -platform offscreen을 주면\n"
               "디스플레이 없이 실행합니다.\n"
               "\n"
               "옵션:\n"
               "  -h, --help     이 도움말을 보여 줍니다.\n"
               "  -v, --version  버전을 보여 줍니다.\n")
        .arg(program);
  }
  return QStringLiteral(
             "Usage: %1 [options]\n"
             "Calculators for players of the online game Kodel.\n"
             "Qt's options are taken too, for example -platform offscreen to run\n"
             "without a display.\n"
             "\n"
             "Options:\n"
             "  -h, --help     Displays this help.\n"
             "  -v, --version  Displays version information.\n")
      .arg(program);
}

}  // namespace

CommandLineLanguage UserCommandLineLanguage() {
  const QStringList languages = QLocale::system().uiLanguages();
  const bool korean = !languages.isEmpty() &&
                      QLocale(languages.first()).language() == QLocale::Korean;
  return korean ? CommandLineLanguage::Korean : CommandLineLanguage::English;
}

std::optional<QString> AnswerCommandLine(int argc, char** argv, const QString& version,
                                         std::optional<CommandLineLanguage> language) {
  if (Asks(argc, argv, "v", "version")) {
    return QStringLiteral("kodelcalc %1\n").arg(version);
  }
  if (Asks(argc, argv, "h", "help")) {
    // The usage line names the program as it was started.
    const QString program =
        argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("kodelcalc");
    return HelpText(program, LanguageOr(language));
  }
  return std::nullopt;
}

std::optional<QString> RefuseUnknownOption(int argc, char** argv,
                                           std::optional<CommandLineLanguage> language) {
  const int end = OptionsEnd(argc, argv);
  for (int i = 1; i < end; ++i) {
    if (OptionName(argv[i]).empty()) continue;
    const QString option = QString::fromLocal8Bit(argv[i]);
    if (LanguageOr(language) == CommandLineLanguage::Korean) {
      return QStringLiteral(
                 "kodelcalc: 알 수 없는 옵션입니다: %1 (옵션은 kodelcalc --help로 볼 수 있습니다)\n")
          .arg(option);
    }
    return QStringLiteral("kodelcalc: unknown option '%1'; kodelcalc --help lists the options\n")
        .arg(option);
  }
  return std::nullopt;
}

}  // namespace kodelcalc

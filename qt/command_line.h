#pragma once

#include <QString>
#include <optional>

namespace kodelcalc {

// The language of the program's own command-line texts.
enum class CommandLineLanguage { English, Korean };

// Korean when the user's first language is Korean, as Qt reads it for a
// program's translations (QLocale::system().uiLanguages(): LANGUAGE, then
// LC_ALL, LC_MESSAGES, LANG), English otherwise.
//   LANG=ko_KR.UTF-8 -> Korean;  LANG=C.UTF-8 -> English
CommandLineLanguage UserCommandLineLanguage();

// Answers --help (-h) and --version (-v), before there is any window and
// with no display needed: returns the text to print, after which the
// program ends with 0; `version` is the program's version, `language` the
// help's (by default the user's). Each option is read as a word after one
// or two dashes ("-help", "--help"), never as bundled letters ("-reverse"
// is no -v); nothing after "--" is an option. Returns nothing when the
// command line asks for neither: the program then starts, and QApplication
// takes Qt's own options (-platform offscreen, -style Fusion, ...).
//   {"kodelcalc", "--version"}, "0.2+g1a2b3c4"      -> "kodelcalc 0.2+g1a2b3c4\n"
//   {"kodelcalc", "-platform", "offscreen", "-h"}  -> the help text
//   {"kodelcalc", "-platform", "offscreen"}        -> nothing
std::optional<QString> AnswerCommandLine(
    int argc, char** argv, const QString& version,
    std::optional<CommandLineLanguage> language = std::nullopt);

// After QApplication has taken the options it knows out of argv (its own,
// its platform's, its style's): the one-line message, ending in a line
// break, for the first option left, which neither the program nor Qt
// knows, in `language` (by default the user's); the program then ends with
// 2 and shows no window. Nothing when no option is left: words are not
// options, nor is anything after "--", nor "-" alone.
//   {"kodelcalc", "--bogus"}, English
//     -> "kodelcalc: unknown option '--bogus'; kodelcalc --help lists the options\n"
//   {"kodelcalc", "--bogus"}, Korean
//     -> "kodelcalc: 알 수 없는 옵션입니다: --bogus (옵션은 kodelcalc --help로 볼 수 있습니다)\n"
//   {"kodelcalc", "offscreen"}                     -> nothing
std::optional<QString> RefuseUnknownOption(
    int argc, char** argv, std::optional<CommandLineLanguage> language = std::nullopt);

}  // namespace kodelcalc

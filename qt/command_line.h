#pragma once

#include <QString>
#include <optional>

namespace kodelcalc {

// Answers --help (-h) and --version (-v) as a Qt program does, with no
// display needed and no window shown: returns the text to print, after
// which the program ends with 0; `version` is the program's version.
// Returns nothing when the command line asks for neither: the program then
// starts, and QApplication takes Qt's own options (-platform offscreen,
// -style Fusion, ...), in either of their forms; this ignores them, and
// any other option, as Qt does.
//   {"kodelcalc", "--version"}, "0.2"               -> "kodelcalc 0.2\n"
//   {"kodelcalc", "-platform", "offscreen", "-h"}  -> the help text
//   {"kodelcalc", "-platform", "offscreen"}        -> nothing
std::optional<QString> AnswerCommandLine(int& argc, char** argv, const QString& version);

}  // namespace kodelcalc

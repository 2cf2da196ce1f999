#pragma once

#include <QString>
#include <optional>

namespace kodelcalc {

// What the command line asks for that ends the program before any window:
// a text to print on standard output, and the exit status.
struct CommandLineAnswer {
  QString text;  // ends with a line end
  int status = 0;
};

// Answers --help (-h) and --version (-v) as a Qt program does, with no
// display needed and no window shown; `version` is the program's version.
// Returns nothing when the command line asks for neither: the program then
// starts, and QApplication takes Qt's own options (-platform offscreen,
// -style Fusion, ...), in either of their forms; this ignores them, and
// any other option, as Qt does.
//   {"kodelcalc", "--version"}, "0.2"               -> "kodelcalc 0.2\n", 0
//   {"kodelcalc", "-platform", "offscreen", "-h"}  -> the help text, 0
//   {"kodelcalc", "-platform", "offscreen"}        -> nothing
std::optional<CommandLineAnswer> AnswerCommandLine(int& argc, char** argv,
                                                   const QString& version);

}  // namespace kodelcalc

#include "qt/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <memory>

namespace kodelcalc {

std::optional<QString> AnswerCommandLine(int& argc, char** argv, const QString& version) {
  // Without an option there is nothing to answer, and the parser's code,
  // which nothing else runs, stays out of memory.
  if (std::none_of(argv + std::min(argc, 1), argv + argc,
                   [](const char* argument) { return argument[0] == '-'; })) {
    return std::nullopt;
  }
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  // Qt's options are single words after one dash, "-platform", "-reverse":
  // read as words, never as bundled letters ("-reverse" is no -v).
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "Calculators for players of the online game Kodel.\n"
      "Qt's options are taken too, for example -platform offscreen to run\n"
      "without a display."));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays this help."));
  parser.addOption(help);
  const QCommandLineOption versionOption = parser.addVersionOption();
  // Unknown options are Qt's or mistakes, which Qt leaves alone too.
  parser.parse(arguments);

  if (parser.isSet(versionOption)) {
    return QStringLiteral("kodelcalc %1\n").arg(version);
  }
  if (parser.isSet(help)) {
    // The usage line names the program as it was started, which Qt reads
    // from the application object; no display is needed for this one.
    std::unique_ptr<QCoreApplication> core;
    if (QCoreApplication::instance() == nullptr) {
      core = std::make_unique<QCoreApplication>(argc, argv);
    }
    return parser.helpText();
  }
  return std::nullopt;
}

}  // namespace kodelcalc

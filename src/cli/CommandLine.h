#pragma once
// Argument parsing shared by the commands, on QCommandLineParser.
#include <QCommandLineParser>
#include <QTextStream>

// Parses `args` (the arguments after the command's words). On an unknown
// option, or a positional count outside [minPositional, maxPositional], writes
// "<command>: <problem>" and the usage line to `err` and returns false.
bool parseCommandLine(QCommandLineParser& parser, const QStringList& args, const QString& command,
                      const QString& synopsis, int minPositional, int maxPositional, QTextStream& err);

// The option every command that reads a data file takes: --code-page NAME.
QCommandLineOption codePageOption();

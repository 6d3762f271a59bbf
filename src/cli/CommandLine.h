#pragma once
// Argument parsing shared by the commands, on QCommandLineParser.
#include <QCommandLineParser>
#include <QTextStream>
#include <optional>

// Parses `args` (the arguments after the command's words). On an unknown
// option, or a positional count outside [minPositional, maxPositional], writes
// "<command>: <problem>" and the usage line to `err` and returns false.
bool parseCommandLine(QCommandLineParser& parser, const QStringList& args, const QString& command,
                      const QString& synopsis, int minPositional, int maxPositional, QTextStream& err);

// The option every command that reads a data file takes: --code-page NAME.
QCommandLineOption codePageOption();

// The decimal number `text` of option `option` ("--wait") when it lies in
// [min, max]; otherwise nullopt with `problem` naming the option and its
// range, e.g. "--wait takes a number from 0 to 3600".
std::optional<qint64> numberInRange(const QString& text, const char* option, qint64 min, qint64 max,
                                    QString* problem);

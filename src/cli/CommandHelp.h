#pragma once
// The help texts of vek02-cli, printed from the command table.
#include "cli/CommandTable.h"

#include <QTextStream>

inline constexpr char kCliProgramName[] = "vek02-cli";

// "vek02-cli 3.0": what --version prints.
QString programVersionLine();
// "Usage: vek02-cli vtd new FILE [--serial N] [--force]"
QString commandUsageLine(const CommandEntry& entry);
// Writes "<command>: <problem>" and the command's usage line to `err`, as
// every usage error of a command reads; returns kExitError.
int commandUsageError(const CommandEntry& entry, const QString& problem, QTextStream& err);
// The usage line of the program: "Usage: vek02-cli COMMAND [ARGUMENTS]".
QString programUsageLine();
// What `vek02-cli COMMAND --help` prints: usage, summary, options.
QString commandHelpText(const CommandEntry& entry);
// What the program is for, a short paragraph.
QString programDescription();
// What `vek02-cli --help` prints: usage, each command's usage line with what it
// does below it, the exit codes.
QString programHelpText();
// The exit status table as --help ends with it.
QString exitCodeText();

#pragma once
// One command of vek02-cli, built from its entry in the command table: the
// entry gives its words ("vtd new"), its options and how many arguments it
// takes, and the dispatcher parses the command line with them before the
// command runs.
#include "cli/CommandTable.h"
#include "cli/ExitCodes.h"

#include <QCommandLineParser>
#include <QTextStream>

class CliCommand {
public:
    virtual ~CliCommand() = default;
    virtual CommandId id() const = 0;
    const CommandEntry& entry() const { return commandEntry(id()); }
    // "vtd new": the command's words, as its messages begin.
    const QString& name() const { return entry().name; }
    // `args` holds the options of the entry and the positional arguments,
    // their count already checked against the entry.
    virtual int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) = 0;
    // Whether `option` is on the command line; one the command does not take
    // (a link option sync has no use for) is not.
    bool isGiven(const QCommandLineParser& args, const QString& option) const;
    // Writes "<name>: <problem>" and the usage line to `err`; returns kExitError.
    int usageError(const QString& problem, QTextStream& err) const;
};

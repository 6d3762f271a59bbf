#pragma once
#include "cli/CliCommand.h"

#include <memory>
#include <vector>

// Picks the command whose words begin the argument list (the longest such
// match), checks the options against the command table and runs it with the
// remaining arguments. Answers --help and --version, for the program and
// for each command.
class CommandDispatcher {
public:
    void add(std::unique_ptr<CliCommand> command);
    int run(const QStringList& args, QTextStream& out, QTextStream& err);
    // The words of every command added, in order.
    QStringList commandNames() const;

private:
    CliCommand* commandFor(const QStringList& args, qsizetype* words) const;
    std::vector<std::unique_ptr<CliCommand>> m_commands;
};

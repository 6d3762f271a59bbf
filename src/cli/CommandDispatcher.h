#pragma once
#include "cli/CliCommand.h"

#include <memory>
#include <vector>

// Picks the command whose words begin the argument list (the longest such
// match) and runs it with the remaining arguments.
class CommandDispatcher {
public:
    void add(std::unique_ptr<CliCommand> command);
    int run(const QStringList& args, QTextStream& out, QTextStream& err);
    QString usage() const;

private:
    std::vector<std::unique_ptr<CliCommand>> m_commands;
};

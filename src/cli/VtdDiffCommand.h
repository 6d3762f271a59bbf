#pragma once
#include "cli/CliCommand.h"

// vtd diff A B: one line per slot whose saved card (or function code) differs
// between the two data files, ID;A_CARD;B_CARD;ACTION, the action being what
// turns A into B. Exit status 3 when something differs.
class VtdDiffCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::VtdDiff; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

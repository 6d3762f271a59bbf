#pragma once
#include "cli/CliCommand.h"

// vtd new FILE [--serial N] [--force]: writes the data file "Create file"
// makes: 2000 empty slots and the carrier values of a new reader. An existing
// file is replaced only with --force.
class VtdNewCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::VtdNew; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

#pragma once
#include "cli/CliCommand.h"

// vtd new FILE [--serial N] [--force]: writes the data file "Create file"
// makes: 2000 empty slots and the carrier values of a new reader. An existing
// file is replaced only with --force.
class VtdNewCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("vtd"), QStringLiteral("new")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

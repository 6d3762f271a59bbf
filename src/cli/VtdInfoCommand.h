#pragma once
#include "cli/CliCommand.h"

// vtd info FILE: the file's format version, column and row counts, then the
// reader-level values of its carrier row, one Name=value line each.
class VtdInfoCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::VtdInfo; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

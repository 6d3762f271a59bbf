#pragma once
#include "cli/CliCommand.h"

// vtd info FILE: the file's format version, column and row counts, then the
// reader-level values of its carrier row, one Name=value line each.
class VtdInfoCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("vtd"), QStringLiteral("info")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

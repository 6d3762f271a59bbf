#pragma once
#include "cli/CliCommand.h"

// vtd dump FILE: one line per row in file order,
// ID;CardNoRead;CardHolder;CardNoSaved;FuncVEK;IsCardChanged.
class VtdDumpCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("vtd"), QStringLiteral("dump")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

#pragma once
#include "cli/CliCommand.h"

// vtd dump FILE: one line per row in file order,
// ID;CardNoRead;CardHolder;CardNoSaved;FuncVEK;IsCardChanged.
class VtdDumpCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::VtdDump; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

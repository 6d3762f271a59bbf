#pragma once
// vek02-cli sync: every reader of a folder brought up to date over several
// buses at once.
#include "cli/CliCommand.h"

class SyncCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("sync")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

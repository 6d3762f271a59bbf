#pragma once
// vek02-cli sync: every reader of a folder brought up to date over several
// buses at once.
#include "cli/CliCommand.h"

class SyncCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::Sync; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

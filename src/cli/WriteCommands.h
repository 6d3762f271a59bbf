#pragma once
// The commands of vek02-cli that write into a reader. Each runs the write
// operations of the application core, as the window's buttons and dialogs do,
// and exits 0 only when the reader confirmed every write.
#include "cli/CliCommand.h"

class WriteCardCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::WriteCard; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

class DeleteCardCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::DeleteCard; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

class UpdateCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::Update; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

class SetParamsCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::SetParams; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

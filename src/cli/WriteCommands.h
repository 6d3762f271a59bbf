#pragma once
// The commands of vek02-cli that write into a reader. Each runs the write
// operations of the application core, as the window's buttons and dialogs do,
// and exits 0 only when the reader confirmed every write.
#include "cli/CliCommand.h"

class WriteCardCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("write-card")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class DeleteCardCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("delete-card")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class UpdateCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("update")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class SetParamsCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("set-params")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

#pragma once
// The commands of vek02-cli that talk to the bus. Each runs the link
// operations of the application core, as the window's buttons do.
#include "cli/CliCommand.h"

class PortsCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("ports")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class ScanCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("scan")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class SearchCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("search")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class ReadCardsCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("read-cards")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class ReadFunctionsCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("read-functions")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class GetParamsCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("get-params")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

// diff: the reader's slots against its data file, ID;READER_CARD;FILE_CARD;ACTION.
class DiffCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("diff")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

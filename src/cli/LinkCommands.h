#pragma once
// The commands of vek02-cli that talk to the bus. Each runs the link
// operations of the application core, as the window's buttons do.
#include "cli/CliCommand.h"

class PortsCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("ports")}; }
    QString synopsis() const override { return QStringLiteral("- the serial ports present, one per line"); }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class ScanCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("scan")}; }
    QString synopsis() const override;
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class SearchCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("search")}; }
    QString synopsis() const override;
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class ReadCardsCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("read-cards")}; }
    QString synopsis() const override;
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class ReadFunctionsCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("read-functions")}; }
    QString synopsis() const override;
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

class GetParamsCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("get-params")}; }
    QString synopsis() const override;
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

#pragma once
// The commands of vek02-cli that talk to the bus. Each runs the link
// operations of the application core, as the window's buttons do.
#include "cli/CliCommand.h"

class PortsCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::Ports; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

class ScanCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::Scan; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

class SearchCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::Search; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

class ReadCardsCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::ReadCards; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

class ReadFunctionsCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::ReadFunctions; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

class GetParamsCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::GetParams; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

// diff: the reader's slots against its data file, ID;READER_CARD;FILE_CARD;ACTION.
class DiffCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::Diff; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

#pragma once
// The card exchange commands of vek02-cli, over the same operations as the
// window's "Export As...", "Import As..." and "Add data...".
#include "cli/CliCommand.h"

// export FILE.vtd (--csv|--eep|--vtd) OUT
class ExportCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::Export; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

// import FILE.vtd (--csv|--eep|--vtd) IN [--yes]
class ImportCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::Import; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

// append FILE.vtd IN [--yes]
class AppendCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::Append; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

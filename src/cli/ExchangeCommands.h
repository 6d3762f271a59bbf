#pragma once
// The card exchange commands of vek02-cli, over the same operations as the
// window's "Export As...", "Import As..." and "Add data...".
#include "cli/CliCommand.h"

// export FILE.vtd (--csv|--eep|--vtd) OUT
class ExportCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("export")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

// import FILE.vtd (--csv|--eep|--vtd) IN [--yes]
class ImportCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("import")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

// append FILE.vtd IN [--yes]
class AppendCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("append")}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

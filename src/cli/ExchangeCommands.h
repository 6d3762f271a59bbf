#pragma once
// The card exchange commands of vek02-cli, over the same operations as the
// window's "Export As...", "Import As..." and "Add data...".
#include "cli/CliCommand.h"

// export FILE.vtd (--csv|--eep|--vtd) OUT
class ExportCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("export")}; }
    QString synopsis() const override
    {
        return QStringLiteral("FILE.vtd (--csv|--eep|--vtd) OUT [--code-page NAME]: writes the card table to OUT");
    }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

// import FILE.vtd (--csv|--eep|--vtd) IN [--yes]
class ImportCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("import")}; }
    QString synopsis() const override
    {
        return QStringLiteral("FILE.vtd (--csv|--eep|--vtd) IN [--yes] [--code-page NAME]: archives FILE.vtd into "
                              "its inactive folder, then imports IN; a doubtful IN is imported only with --yes "
                              "(else its question goes to stderr, exit status 1)");
    }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

// append FILE.vtd IN [--yes]
class AppendCommand : public CliCommand {
public:
    QStringList words() const override { return {QStringLiteral("append")}; }
    QString synopsis() const override
    {
        return QStringLiteral("FILE.vtd IN [--yes] [--code-page NAME]: adds the cards of a simple list (CardNo"
                              "[;Person[;CardFunc]] per line) after the last card; a duplicate or an export-format "
                              "IN is appended only with --yes");
    }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) override;
};

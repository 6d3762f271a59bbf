#pragma once
#include "cli/CliCommand.h"

// print FILE --pdf OUT [--template T.fr3] [--csv OUT] [--text OUT]: the card
// list report of a data file, through the same template engine and the same
// last-card-ID rule as the window's "Print". Needs a QGuiApplication (fonts).
class PrintCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::Print; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};

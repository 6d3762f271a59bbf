#pragma once
// Runs a vek02-cli command in-process, as the program would, and keeps what it
// printed and its exit code.
#include "cli/AllCommands.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

struct CliRun {
    int exit = -1;
    QString out, err;
};

inline CliRun runCli(const QStringList& args)
{
    CommandDispatcher dispatcher;
    addAllCommands(dispatcher);
    CliRun run;
    QTextStream out(&run.out), err(&run.err);
    run.exit = dispatcher.run(args, out, err);
    return run;
}

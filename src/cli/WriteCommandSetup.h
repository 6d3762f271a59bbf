#pragma once
// The common start of the write commands: the link options plus the slot and
// card options, or NAME=VALUE arguments.
#include "cli/ReaderCommandSetup.h"

struct WriteOptions {
    std::optional<int> slot;        // --slot ID, 1 to 4000
    QString card;                   // --card NO
    std::optional<QString> func;    // --func CODE
    std::optional<QString> person;  // --person NAME
    QStringList assignments;        // NAME=VALUE arguments
};

// Reads the options and opens the session on the reader; `store` is whether
// the reader's file in --folder takes what is written. `maxAssignments` is how
// many NAME=VALUE arguments the command takes; `check` gives the problem of
// options the command cannot run with (empty when none), before the port is opened.
ReaderCommandStart startWriteCommand(const CliCommand& command, const QCommandLineParser& args, QTextStream& err,
                                     qsizetype maxAssignments, WriteOptions& write,
                                     const std::function<bool(const LinkOptions&)>& store,
                                     const std::function<QString(const LinkOptions&, const WriteOptions&)>& check);

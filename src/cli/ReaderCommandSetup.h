#pragma once
// The common start of the commands that work on one reader (--serial):
// options, the interface, the working port and the reader's table.
#include "cli/LinkSession.h"

#include <memory>
#include <optional>

struct ReaderCommandStart {
    std::unique_ptr<LinkSession> session;
    std::optional<int> exitCode; // set when the command ends here
};

// Which file of the reader the session works on.
enum class ReaderFile {
    CreateWhenMissing, // the folder's; a new one when it has none (as for a reader the search found)
    MustExist,         // the folder's; none there is a usage error
    CopyOfExisting,    // a copy of the folder's, so nothing there changes; none there is a usage error
};

// How a command on one reader uses the reader's file.
struct ReaderFileUse {
    bool store = false; // the results go into the reader's file in the folder
    ReaderFile file = ReaderFile::CreateWhenMissing;
    QString refusal{};  // why the command cannot run with these options; empty when it can
};

// The common start of a command on one reader: the link options of `args`,
// the interface, the working port and the reader's table, the file used as
// `use` says for the options given.
ReaderCommandStart startReaderCommand(const CliCommand& command, const QCommandLineParser& args, QTextStream& err,
                                      const std::function<ReaderFileUse(const LinkOptions&)>& use);

// The same over options already read.
ReaderCommandStart startReaderSession(const QString& command, const LinkOptions& options, QTextStream& err,
                                      bool store, ReaderFile file = ReaderFile::CreateWhenMissing);

// The rows of the card table with an ID from 1 to `count`, in table order.
QList<int> cardRowsUpTo(const class Table& cards, qsizetype count);

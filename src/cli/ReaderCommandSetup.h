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

// `store` says whether the results go into the reader's file in the folder.
ReaderCommandStart startReaderCommand(const QString& command, const QString& synopsis,
                                      const QStringList& args, QTextStream& err,
                                      const std::function<bool(const LinkOptions&)>& store);

// Whether a reader without a data file in the folder gets a new one (as for
// a reader found by the search) or ends the command with a usage error.
enum class ReaderFile { CreateWhenMissing, MustExist };

// The same over options already parsed.
ReaderCommandStart startReaderSession(const QString& command, const LinkOptions& options, QTextStream& err,
                                      bool store, ReaderFile file = ReaderFile::CreateWhenMissing);

// The rows of the card table with an ID from 1 to `count`, in table order.
QList<int> cardRowsUpTo(const class Table& cards, qsizetype count);

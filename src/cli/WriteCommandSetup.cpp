/*
 * The common start of the write commands. It checks the argument count, reads the link options and
 * fills WriteOptions from --slot, --card, --func, --person and the positional arguments. It then
 * runs the command's own check and opens a session on the reader. Any failure prints an error and
 * returns a start carrying the error exit code.
 */
#include "cli/WriteCommandSetup.h"

#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/ReaderTable.h"
#include "data/FieldOperations.h"

namespace {
constexpr int MaxSlotId = 4000;

// A start with only the error exit code set, which callers return as it is.
ReaderCommandStart stopped()
{
    ReaderCommandStart start;
    start.exitCode = kExitError;
    return start;
}
} // namespace

ReaderCommandStart startWriteCommand(const CliCommand& command, const QCommandLineParser& args, QTextStream& err,
                                     qsizetype maxAssignments, WriteOptions& write,
                                     const std::function<bool(const LinkOptions&)>& store,
                                     const std::function<QString(const LinkOptions&, const WriteOptions&)>& check)
{
    // More NAME=VALUE arguments than the command takes is a usage error; for example, one argument
    // to a command that takes 0.
    if (args.positionalArguments().size() > maxAssignments) {
        command.usageError(QStringLiteral("too many arguments"), err);
        return stopped();
    }
    const auto options = readLinkOptions(command, args, err);
    if (!options)
        return stopped();
    if (args.isSet(QStringLiteral("slot"))) {
        bool ok = false;
        const int slot = args.value(QStringLiteral("slot")).toInt(&ok);
        // Non-numbers and values outside 1 to 4000 are refused, so "5x", "0" and "4001" all stop
        // the command here.
        if (!ok || slot < 1 || slot > MaxSlotId) {
            command.usageError(QStringLiteral("--slot takes a slot ID from 1 to 4000"), err);
            return stopped();
        }
        write.slot = slot;
    }
    write.card = args.value(QStringLiteral("card"));
    if (args.isSet(QStringLiteral("func")))
        write.func = args.value(QStringLiteral("func"));
    if (args.isSet(QStringLiteral("person")))
        write.person = args.value(QStringLiteral("person"));
    write.assignments = args.positionalArguments();
    // The command's check sees every parsed option before the session starts, so a refused value
    // opens no port.
    if (const QString wrong = check(*options, write); !wrong.isEmpty()) {
        command.usageError(wrong, err);
        return stopped();
    }

    ReaderCommandStart start = startReaderSession(command.name(), *options, err, store(*options));
    // An empty exit code means the session opened; only then is the reader's status set to online.
    if (!start.exitCode) {
        // The command talks to this reader: a written slot is no longer
        // waiting for it (the window knows this from "Check VEK status").
        setFieldValue(start.session->workspace().readers(), ReaderField::Status, kStatusOnline);
    }
    return start;
}

/*
 * Sets up the common start of the commands that work on one reader. startReaderCommand reads the
 * link options and asks the command's `use` callback how the reader's file is used, turning a
 * refusal into a usage error. startReaderSession then checks --port and --serial, creates the
 * session and checks that the reader's file exists in the folder. After that it finds the
 * interface, opens the port and prepares the reader's table. Bad options or files end with
 * kExitError and link failures with kExitFailed. cardRowsUpTo picks out the card rows of the slots
 * read.
 */
#include "cli/ReaderCommandSetup.h"

#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"

#include <QDir>

namespace {
// The reader --serial has a data file in --folder; said on `err` when not.
bool hasReaderFile(LinkSession& session, const QString& command, QTextStream& err)
{
    const LinkOptions& options = session.options();
    // The folder is loaded here, and only when the file must already exist.
    if (!session.loadFolder(options.folder))
        return false;
    if (session.workspace().storedReaderRow(*options.serial) >= 0)
        return true;
    err << command << ": " << QDir::toNativeSeparators(options.folder) << ": no data file of reader "
        << *options.serial << '\n';
    return false;
}
} // namespace

ReaderCommandStart startReaderCommand(const CliCommand& command, const QCommandLineParser& args, QTextStream& err,
                                      const std::function<ReaderFileUse(const LinkOptions&)>& use)
{
    ReaderCommandStart start;
    const auto options = readLinkOptions(command, args, err);
    if (!options) {
        start.exitCode = kExitError;
        return start;
    }
    const ReaderFileUse file = use(*options);
    if (!file.refusal.isEmpty()) {
        err << command.name() << ": " << file.refusal << '\n';
        start.exitCode = kExitError;
        return start;
    }
    return startReaderSession(command.name(), *options, err, file.store, file.file);
}

ReaderCommandStart startReaderSession(const QString& command, const LinkOptions& options, QTextStream& err,
                                      bool store, ReaderFile file)
{
    ReaderCommandStart start;
    if (options.port.isEmpty() || !options.serial) {
        err << command << ": --port and --serial are needed\n";
        start.exitCode = kExitError;
        return start;
    }
    start.session = std::make_unique<LinkSession>(command, options, err);
    LinkSession& session = *start.session;
    // A given lastCard is queued as the scripted answer to the session's question, so no one is
    // asked.
    if (options.lastCard)
        session.questions().script = {QString::number(*options.lastCard)};
    if (!session.isReady()) {
        start.exitCode = kExitError;
    } else if (file != ReaderFile::CreateWhenMissing && !hasReaderFile(session, command, err)) {
        start.exitCode = kExitError;
    }
    if (start.exitCode)
        return start;
    // The link steps run in order: interface, bus check, port, then the reader table. The first
    // step that fails skips the rest, and the session is still returned with the exit code.
    if (!session.findInterface()) {
        start.exitCode = kExitFailed;
    } else if (session.link().scanBus() == Bus::Hlm && *options.serial > MaxHlmSerial) {
        // Found by the scan: the frames would address another reader.
        err << command << ": --serial takes a number from 1 to " << MaxHlmSerial << " on the HLM:BUS\n";
        start.exitCode = kExitError;
    } else if (!session.openPort()) {
        start.exitCode = kExitFailed;
    } else if (!(file == ReaderFile::CopyOfExisting ? session.prepareReaderCopy() : session.prepareReader(store))) {
        start.exitCode = kExitFailed;
    }
    return start;
}

QList<int> cardRowsUpTo(const Table& cards, qsizetype count)
{
    QList<int> rows;
    const int id = cards.fieldIndex(CardField::ID);
    for (int row = 0; row < cards.storedRowCount(); ++row) {
        const FieldValue v = cards.storedValue(row, id);
        // IDs are slot numbers counted from 1. With count 3, rows with IDs 1, 2 and 3 are kept,
        // while rows with a null ID or ID 0 are skipped.
        if (!isNull(v) && toInt(v) >= 1 && toInt(v) <= count)
            rows << row;
    }
    return rows;
}

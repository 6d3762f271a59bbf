/*
 * Reads, over several ports, the readers of the serials plan compare asks for. Each port is
 * searched first with a session of its own, and each wanted serial that answered is then read in a
 * separate session into a copy of its data file. The read slots become door-file rows numbered
 * from 1, with saved card and function code filled in wherever the read has them. A serial is read
 * on the first port it answers on, and later ports skip it.
 */
#include "cli/DoorReaderReads.h"

#include "cli/ReaderCommandSetup.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "plan/DoorFile.h"

namespace {
// The serials that answer on the port of `options`, with the bus found
// there; nullopt when no interface answers (said on err). The search runs
// without the folder: a reader it does not know adds no file anywhere.
std::optional<QList<qint32>> searchPort(const QString& command, LinkOptions& options, QTextStream& err)
{
    options.yes = false; // "New reader found..." is answered No
    LinkSession session(command, options, err);
    if (!session.isReady() || !session.findInterface())
        return std::nullopt;
    const auto found = session.search(options.waitSeconds);
    if (!found)
        return std::nullopt;
    // The bus found here is stored in the caller's options, so the reads that follow on this port
    // use it.
    options.bus = session.link().scanBus();
    QList<qint32> serials;
    for (const QString& serial : *found)
        serials << serial.toInt();
    return serials;
}

std::vector<vtd::Row> doorRows(const SlotContents& read)
{
    const DoorFileColumns& c = doorFileColumns();
    std::vector<vtd::Row> rows;
    // One empty row per read slot with IDs 1 to n, then only the non-empty cells are filled; a
    // card text is taken as a decimal number and narrowed to qint32.
    appendEmptySlots(rows, int(read.size()));
    for (qsizetype i = 0; i < read.size(); ++i) {
        vtd::Row& row = rows[std::size_t(i)];
        if (!read[i].card.isEmpty())
            row[std::size_t(c.cardNoSaved)] = qint32(read[i].card.toLongLong());
        if (!read[i].function.isEmpty())
            row[std::size_t(c.funcVek)] = read[i].function;
    }
    return rows;
}

DoorReaderRead readReader(const QString& command, const LinkOptions& options, QTextStream& err)
{
    DoorReaderRead read;
    ReaderCommandStart start = startReaderSession(command, options, err, false, ReaderFile::CopyOfExisting);
    // Every early return leaves `read.rows` as nullopt, which marks the read as failed for the
    // caller.
    if (start.exitCode)
        return read;
    LinkSession& session = *start.session;
    LinkOperations& link = session.link();
    if (!session.runOperation([&link] { return link.readAllCards(); }))
        return read;
    const auto cards = readSlots(session.workspace().cards(), link.slotsRead(), link.readFunctionCodes());
    if (!cards) {
        err << command << ": reader " << *options.serial << ": the read cards do not cover every slot\n";
        return read;
    }
    read.rows = doorRows(*cards);
    read.withFunctions = link.bus() == Bus::Mbus;
    return read;
}
} // namespace

void appendEmptySlots(std::vector<vtd::Row>& rows, int count)
{
    const DoorFileColumns& c = doorFileColumns();
    for (int i = 0; i < count; ++i) {
        rows.emplace_back(c.columns.size());
        // The ID is the row's position counted from 1 after the push, so IDs continue from the
        // rows already there: with 3 rows, appending 2 gives IDs 4 and 5.
        rows.back()[std::size_t(c.id)] = qint32(rows.size());
    }
}

QMap<qint64, DoorReaderRead> readDoorReaders(const QString& command, const LinkOptions& options,
                                             const QStringList& ports, const QList<qint64>& serials,
                                             QTextStream& err)
{
    QMap<qint64, DoorReaderRead> reads;
    for (const QString& port : ports) {
        // A fresh copy per port with the serial cleared, so the search is not bound to one reader;
        // the serial is set only for each read.
        LinkOptions onPort = options;
        onPort.port = port;
        onPort.serial.reset();
        const auto answered = searchPort(command, onPort, err);
        if (!answered)
            continue;
        for (qint32 serial : *answered) {
            // Skips serials that were not asked for and serials already read on an earlier port.
            if (!serials.contains(serial) || reads.contains(serial))
                continue;
            onPort.serial = serial;
            reads.insert(serial, readReader(command, onPort, err));
        }
    }
    return reads;
}

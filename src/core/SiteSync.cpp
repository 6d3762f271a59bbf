/*
 * Runs the site sync with one PortSync per port and routes their signals back here. start() has
 * every bus search, and each search's end comes to searched(). That step keeps the serials the
 * folder holds and hands each to the first bus that reported it. Twins, and serials that several
 * files carry, go to refuse() instead. When the last bus finishes, busFinished() takes the times,
 * reports readers with work that no bus claimed, reads the files again to fill the not-finished
 * and not-reached lists, and logs the summary before finished(). m_claimed, m_refused, m_running
 * and m_searching carry the state between these steps.
 */
#include "core/SiteSync.h"

#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/SameSerialFiles.h"
#include "files/CardSlotValues.h"

namespace {

// The folder's reader serials, each once, in table order.
QList<qint32> distinctFolderReaders(ReaderWorkspace& workspace)
{
    // A serial is added only on its first appearance, so the order stays that of folderReaders():
    // 1001, 2002, 1001 gives 1001, 2002.
    QList<qint32> serials;
    for (qint32 serial : folderReaders(workspace))
        if (!serials.contains(serial))
            serials << serial;
    return serials;
}

// What waits in the reader's file; selects the reader. Of a serial that
// several files carry, what waits in all of them.
ReaderLeft workLeft(ReaderWorkspace& workspace, qint32 serial)
{
    ReaderLeft left;
    left.serial = serial;
    // With several files no single reader row can stand for the serial, so each file is loaded
    // into a fresh card table from the active folder. Their marked slots are summed, and the
    // parameter flag is taken from the first stored row of each. Files that fail to load or hold
    // no rows are skipped; files with 3 and 2 marked slots give slotsWaiting 5.
    if (const QStringList files = filesOfSerial(workspace.readers(), serial); files.size() > 1) {
        for (const QString& file : files) {
            auto cards = makeCardTable();
            const ReaderFilesState& state = workspace.state();
            if (!loadTable(*cards, state.activeFolderPath + file, state.codePage).ok || cards->storedRowCount() == 0)
                continue;
            left.slotsWaiting += markedSlotCount(*cards);
            left.paramsWaiting = left.paramsWaiting ||
                                 toBool(cards->storedValue(0, cards->fieldIndex(CardField::IsParamChanged)));
        }
        return left;
    }
    // Selecting the reader loads its file into the workspace's card table; if selection fails,
    // `left` reports nothing waiting.
    if (workspace.selectReader(serial)) {
        left.slotsWaiting = markedSlotCount(workspace.cards());
        left.paramsWaiting = workspace.readers().asBool(ReaderField::ChangeParam);
    }
    return left;
}

// "74565 (28 slots and parameters waiting)", "1001 (2 data files: a.vtd, b.vtd)".
QString leftText(const ReaderLeft& left)
{
    QStringList waiting;
    if (left.slotsWaiting > 0)
        waiting << (left.slotsWaiting == 1 ? QStringLiteral("1 slot") : QStringLiteral("%1 slots").arg(left.slotsWaiting));
    if (left.paramsWaiting)
        waiting << QStringLiteral("parameters");
    QStringList notes;
    if (!waiting.isEmpty())
        notes << waiting.join(QStringLiteral(" and ")) + QStringLiteral(" waiting");
    if (!left.refusal.isEmpty())
        notes << left.refusal;
    // Serial 1001 with 2 marked slots and the refusal "answers on COM3 and COM4" gives "1001 (2
    // slots waiting; answers on COM3 and COM4)"; with no notes only the number remains.
    const QString serial = QString::number(left.serial);
    return notes.isEmpty() ? serial : serial + QStringLiteral(" (") + notes.join(QStringLiteral("; ")) + QLatin1Char(')');
}

// "2 data files: 1001 copy.vtd, 1001.vtd"
QString filesNote(const QStringList& files)
{
    return QStringLiteral("%1 data files: %2").arg(files.size()).arg(files.join(QStringLiteral(", ")));
}

QString listText(const QList<ReaderLeft>& readers)
{
    QStringList texts;
    for (const ReaderLeft& left : readers)
        texts << leftText(left);
    return texts.join(QStringLiteral(", "));
}

} // namespace

SiteSync::SiteSync(AppCore& core, const QStringList& ports, const SyncSetup& setup, QObject* parent)
    : QObject(parent), m_core(core)
{
    for (const QString& port : ports) {
        m_buses.push_back(std::make_unique<PortSync>(core, port, setup));
        PortSync* b = m_buses.back().get();
        // The lambdas capture the bus pointer so that searched() and busFinished() know which bus
        // reported.
        connect(b, &PortSync::searched, this, [this, b](const QList<qint32>& serials) { searched(*b, serials); });
        connect(b, &PortSync::readerStarted, this, &SiteSync::readerStarted);
        connect(b, &PortSync::readerProgress, this, &SiteSync::readerProgress);
        connect(b, &PortSync::readerDone, this, [this](const ReaderSyncResult& result) {
            // A refusal a bus reports is kept, so collectWorkLeft() can name it beside the work
            // left.
            if (!result.refusal.isEmpty())
                m_refused.insert(result.serial, result.refusal);
            emit readerDone(result);
        });
        connect(b, &PortSync::finished, this, [this, b] { busFinished(*b); });
    }
}

SiteSync::~SiteSync() = default;

QStringList SiteSync::ports() const
{
    QStringList ports;
    for (const auto& bus : m_buses)
        ports << bus->port();
    return ports;
}

void SiteSync::start()
{
    m_clock.start();
    // Both counters start at the number of buses: searched() lowers m_searching, busFinished()
    // lowers m_running.
    m_running = int(m_buses.size());
    m_searching = m_running;
    for (const auto& bus : m_buses)
        bus->search();
    // With no ports no bus would ever finish, so finished() is queued to reach the caller after
    // start() has returned.
    if (m_running == 0)
        QTimer::singleShot(0, this, &SiteSync::finished);
}

void SiteSync::abort()
{
    // The log line and the bus aborts happen only once, and only while a bus still runs.
    if (!isRunning() || m_aborted)
        return;
    m_aborted = true;
    // If any bus had not yet reported its search, its readers cannot be said to be on no bus;
    // reportUnreached() reads this.
    m_abortedInSearch = m_searching > 0;
    m_core.log().append(QStringLiteral("Sync: aborted; the readers under way stop after the write in progress"));
    for (const auto& bus : m_buses)
        bus->abort();
}

void SiteSync::searched(PortSync& bus, const QList<qint32>& serials)
{
    --m_searching;
    // The first search to end marks the start of the writing time that writeMs() reports.
    if (m_firstSearchEndMs < 0)
        m_firstSearchEndMs = m_clock.elapsed();
    if (m_aborted) {
        // After an abort the bus is handed an empty list, so no reader is written.
        bus.sync({});
        return;
    }
    ReaderWorkspace& workspace = m_core.tables().workspace();
    const QList<qint32> inFolder = folderReaders(workspace);
    QList<qint32> mine;
    for (qint32 serial : serials) {
        if (!inFolder.contains(serial))
            continue;
        // The first bus to report a serial keeps it; a later bus reporting the same serial gets a
        // refusal naming both ports.
        if (const auto first = m_claimed.constFind(serial); first != m_claimed.cend()) {
            // Two readers of one serial: the file follows one of them only.
            m_core.log().append(
                QStringLiteral("Sync: reader %1 answers on %2 too; it is brought up to date over %3 only")
                    .arg(serial)
                    .arg(bus.port(), *first));
            refuse(serial, bus.port(), QStringLiteral("answers on %1 and %2").arg(*first, bus.port()));
            continue;
        }
        // The serial is claimed before its files are checked. A serial of several files is
        // therefore skipped by reportUnreached() and lands in notFinished, and refuse() counts its
        // work as failed on this port.
        m_claimed.insert(serial, bus.port());
        const QStringList files = filesOfSerial(workspace.readers(), serial);
        if (files.size() > 1) {
            m_core.log().append(QStringLiteral("Sync: ") + sameSerialRefusal(serial, files));
            refuse(serial, bus.port(), filesNote(files));
            continue;
        }
        mine << serial;
    }
    bus.sync(mine);
}

void SiteSync::refuse(qint32 serial, const QString& port, const QString& refusal)
{
    m_refused.insert(serial, refusal);
    ReaderSyncResult result;
    result.serial = serial;
    result.port = port;
    result.refusal = refusal;
    // A twin's work goes over the other bus, which may be writing it now:
    // only the twin's own failure is reported here.
    if (m_claimed.value(serial) == port) {
        // Nothing is written for a refused reader on its own bus, so every marked slot counts as
        // failed. workLeft() may select that reader.
        const ReaderLeft waiting = workLeft(m_core.tables().workspace(), serial);
        result.marked = waiting.slotsWaiting;
        result.cardsFailed = waiting.slotsWaiting;
        result.params = waiting.paramsWaiting ? ReaderSyncResult::Params::Waiting : ReaderSyncResult::Params::None;
    }
    emit readerDone(result);
}

void SiteSync::busFinished(PortSync&)
{
    // Only the last bus to finish goes on.
    if (--m_running > 0)
        return;
    m_wallMs = m_clock.elapsed();
    // With no search reported, writeMs is 0; a 12000 ms run whose first search ended at 2000 ms
    // gives writeMs 10000.
    m_writeMs = m_firstSearchEndMs < 0 ? 0 : m_wallMs - m_firstSearchEndMs;
    // The unreached readers' readerDone signals come before the summary is logged and before
    // finished().
    reportUnreached();
    collectWorkLeft();
    m_core.log().append(QStringLiteral("Sync: ") + summary());
    emit finished();
}

void SiteSync::reportUnreached()
{
    // After an abort during a search, a bus may not have been searched to
    // the end: its readers are not said to be on no bus.
    if (m_abortedInSearch)
        return;
    ReaderWorkspace& workspace = m_core.tables().workspace();
    for (qint32 serial : distinctFolderReaders(workspace)) {
        // A claimed reader had its bus; only unclaimed readers with marked slots or waiting
        // parameters are reported, with an empty port.
        if (m_claimed.contains(serial))
            continue;
        const ReaderLeft left = workLeft(workspace, serial);
        if (left.slotsWaiting == 0 && !left.paramsWaiting)
            continue;
        m_core.log().append(QStringLiteral("Sync: reader %1 answered on no bus; its changes wait").arg(serial));
        ReaderSyncResult unreached;
        unreached.serial = serial;
        unreached.marked = left.slotsWaiting;
        unreached.cardsFailed = left.slotsWaiting;
        unreached.params = left.paramsWaiting ? ReaderSyncResult::Params::Waiting : ReaderSyncResult::Params::None;
        emit readerDone(unreached);
    }
}

void SiteSync::collectWorkLeft()
{
    // The files tell what is left, whatever the buses reported.
    ReaderWorkspace& workspace = m_core.tables().workspace();
    for (qint32 serial : distinctFolderReaders(workspace)) {
        // The files are read again after every bus is done, so the lists follow what the files
        // hold, not what the buses claimed.
        ReaderLeft left = workLeft(workspace, serial);
        left.refusal = m_refused.value(serial);
        if (left.slotsWaiting == 0 && !left.paramsWaiting && left.refusal.isEmpty())
            continue;
        // Work waits for a reader that was not reached: its files need
        // sorting out before any sync can bring it up to date.
        if (const QStringList files = filesOfSerial(workspace.readers(), serial);
            left.refusal.isEmpty() && files.size() > 1)
            left.refusal = filesNote(files);
        (m_claimed.contains(serial) ? m_notFinished : m_notReached) << left;
    }
}

QString SiteSync::summary() const
{
    // The prefix is "Aborted. " even when nothing is left, so an abort stays visible in the log.
    if (everyReaderFinished())
        return (m_aborted ? QStringLiteral("Aborted. ") : QStringLiteral("Done. ")) +
               QStringLiteral("Every reader was finished.");
    QStringList parts;
    parts << (m_aborted ? QStringLiteral("Aborted") : QStringLiteral("Finished with work left"));
    if (!m_notFinished.isEmpty())
        parts << QStringLiteral("Not finished: ") + listText(m_notFinished);
    if (!m_notReached.isEmpty())
        parts << QStringLiteral("Not reached: ") + listText(m_notReached);
    return parts.join(QStringLiteral(". "));
}

/*
 * Drives one serial bus of a sync as a chain of steps: scan the port for an interface, search for
 * readers until the bus has been quiet for a while, then for each queued reader write its marked
 * card slots and after them its waiting parameter block. `m_step` names the step running, and
 * every link signal handler checks it, so a signal that belongs to no running step is ignored.
 * Steps hand over through zero-delay timer shots, so the next step and the signals searched(),
 * readerDone() and finished() come from the event loop after the current handler has returned. A
 * reader's file lock is held from nextReader() until readerEnded().
 */
#include "core/PortSync.h"

#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "core/LinkOperationsFactory.h"
#include "core/ReaderWorkspace.h"
#include "data/ReaderTable.h"
#include "files/CardSlotValues.h"

#include <QRegularExpression>

PortSync::PortSync(AppCore& core, const QString& port, const SyncSetup& setup)
    : m_core(core), m_port(port), m_setup(setup), m_link(createBusLink(core, port, core.serialPorts()))
{
    // Each answer restarts this single-shot timer, so the search ends quietMs after the last
    // answer: with 2000 ms and answers at 0 and 1500 ms it ends at 3500 ms.
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(setup.quietMs);
    connect(&m_quiet, &QTimer::timeout, this, &PortSync::searchEnded);
    LinkOperations& link = *m_link;
    connect(&link, &LinkOperations::scanFinished, this, [this](bool found) {
        if (m_step == Step::Scan)
            scanEnded(found);
    });
    connect(&link, &LinkOperations::readerFound, this, [this](const QString& serial) {
        if (m_step != Step::Search)
            return;
        // A reader that answers twice is listed once.
        if (!m_found.contains(serial.toInt()))
            m_found << serial.toInt();
        m_quiet.start();
    });
    connect(&link, &LinkOperations::slotWritten, this, [this](int, bool confirmed) {
        if (m_step != Step::Cards)
            return;
        // Every slot the run finishes counts as done; only confirmed ones count as written, so
        // operationEnded() later gets the failed count as marked minus written.
        ++m_current.slotsDone;
        if (confirmed)
            ++m_current.cardsWritten;
        emit readerProgress(m_current);
    });
    connect(&link, &LinkOperations::writeNotSaved, this, [this](Operation, qint64, const QString& line) {
        // Kept whatever the step, so a parameter block the file could not take is reported too.
        m_current.notSaved = line;
    });
    connect(&link, &LinkOperations::slotsBeyondReader, this, [this](qint64, const QString& line) {
        if (m_step == Step::Cards)
            m_current.refusal = QString(line).remove(QRegularExpression(QStringLiteral("^> ERROR: ")));
    });
    // A finished operation and a stalled one both end the step; only the finished one counts as
    // confirmed for the parameter block.
    connect(&link, &LinkOperations::operationFinished, this, [this] { operationEnded(true); });
    connect(&link, &LinkOperations::operationStalled, this, [this] { operationEnded(false); });
}

PortSync::~PortSync() = default;

// The && stops at a failed selection, so a serial with no stored row gives false; otherwise
// selecting loads the reader's file, and the marked count is taken from that file's cards.
bool hasPendingWork(ReaderWorkspace& workspace, qint32 serial)
{
    return workspace.selectReader(serial) &&
           (markedSlotCount(workspace.cards()) > 0 || workspace.readers().asBool(ReaderField::ChangeParam));
}

QList<qint32> folderReaders(ReaderWorkspace& workspace)
{
    const Table& readers = workspace.readers();
    // Walks the stored rows, one serial per row in row order.
    const int field = readers.fieldIndex(ReaderField::VEKSerial);
    QList<qint32> serials;
    for (int row = 0; row < readers.storedRowCount(); ++row)
        serials << qint32(toInt(readers.storedValue(row, field)));
    return serials;
}

void PortSync::search()
{
    m_step = Step::Scan;
    LinkOperations& link = *m_link;
    link.scanForInterface();
    // When the scan call comes back with no scan running and no scanFinished has arrived (the step
    // is still Scan), the scan is ended here as not found, so searched() still follows.
    if (m_step == Step::Scan && !link.isScanRunning())
        scanEnded(false);
}

void PortSync::scanEnded(bool found)
{
    m_step = Step::Idle;
    // No interface, or an abort during the scan, ends the search with an empty list, emitted from
    // the event loop like every other end.
    if (!found || m_aborted) {
        QTimer::singleShot(0, this, [this] { emit searched({}); });
        return;
    }
    m_step = Step::Search;
    LinkOperations& link = *m_link;
    link.checkReaderStatus();
    // With the port not open no reader can answer, so the search ends at once with an empty list.
    if (!link.isPortOpen()) {
        m_step = Step::Idle;
        QTimer::singleShot(0, this, [this] { emit searched({}); });
        return;
    }
    // Started here as well, so a bus on which no reader answers still ends its search after
    // quietMs.
    m_quiet.start();
}

void PortSync::searchEnded()
{
    m_step = Step::Idle;
    emit searched(m_found);
}

void PortSync::sync(const QList<qint32>& serials)
{
    // Replaces any earlier queue; the first reader is taken from the event loop after sync()
    // returns.
    m_queue = serials;
    QTimer::singleShot(0, this, &PortSync::nextReader);
}

void PortSync::abort()
{
    // A second abort does nothing.
    if (m_aborted)
        return;
    m_aborted = true;
    // During Cards the link is asked to stop, and the run ends through operationEnded(); during
    // Search the search ends now with the readers found so far; during Scan and Params only the
    // flag is set, for scanEnded(), nextReader() and sendParams() to see.
    if (m_step == Step::Cards) {
        m_link->abortUpdateCards();
    } else if (m_step == Step::Search) {
        m_quiet.stop();
        QTimer::singleShot(0, this, &PortSync::searchEnded);
    }
}

void PortSync::nextReader()
{
    // After an abort the remaining readers are dropped, so finished() follows at once.
    if (m_aborted)
        m_queue.clear(); // their work waits in their files
    if (m_queue.isEmpty()) {
        emit finished();
        return;
    }
    // Cleared so that no count of the previous reader carries over.
    m_current = {};
    m_current.serial = m_queue.takeFirst();
    m_current.port = port();
    // The reader is selected and its file locked and loaded: the update
    // started below takes it as its target.
    QString problem;
    // The lock callback selects the reader and loads its file, so the marked count and
    // `ChangeParam` read next belong to this reader as the file stood under the lock.
    m_fileLock = m_setup.lockReaderFile(m_current.serial, &problem);
    const bool held = m_fileLock != nullptr;
    ReaderWorkspace& ws = m_core.tables().workspace();
    m_current.marked = markedSlotCount(ws.cards());
    m_paramsPending = ws.readers().asBool(ReaderField::ChangeParam);
    if (!held) {
        // Its file is being changed elsewhere: nothing is written.
        m_current.cardsFailed = m_current.marked;
        m_current.params = m_paramsPending ? ReaderSyncResult::Params::Waiting : ReaderSyncResult::Params::None;
        m_current.refusal = problem.isEmpty() ? QStringLiteral("its file cannot be locked") : problem;
        readerEnded();
        return;
    }
    if (m_current.marked == 0 && !m_paramsPending) {
        // Nothing waits to be written into this reader.
        m_fileLock.reset();
        QTimer::singleShot(0, this, &PortSync::nextReader);
        return;
    }
    emit readerStarted(m_current);
    // No marked slots: the card step is skipped.
    if (m_current.marked == 0) {
        sendParams();
        return;
    }
    // When the update did not start and no operation end came during the start, the step is ended
    // here as unconfirmed, which still leads on to the parameters.
    if (!startStep(Step::Cards, [this] { return m_link->startUpdateCards(); }))
        operationEnded(false);
}

void PortSync::sendParams()
{
    // Reached after the card step as well; with no block pending the reader ends here.
    if (!m_paramsPending) {
        readerEnded();
        return;
    }
    // An abort that came during the card step leaves the block unsent and the reader marked
    // aborted.
    if (m_aborted) {
        // The block still waits in the file.
        m_current.aborted = true;
        m_current.params = ReaderSyncResult::Params::Waiting;
        readerEnded();
        return;
    }
    // "OK - Send" sends the values of the selected reader row.
    if (!startStep(Step::Params, [this] {
            // The reader is selected again before sending, since the block is sent from the
            // selected row; a failed selection sends nothing and makes the start fail.
            return m_core.tables().workspace().selectReader(m_current.serial) && m_link->sendParams();
        }))
        operationEnded(false);
}

bool PortSync::startStep(Step step, const std::function<bool()>& start)
{
    m_step = step;
    // An operation that ends within its start has been handled already.
    return start() || m_step != step;
}

void PortSync::operationEnded(bool confirmed)
{
    const Step step = m_step;
    // Set to Idle before the branches, so a later operation signal finds no step and does nothing.
    m_step = Step::Idle;
    if (step == Step::Cards) {
        // With 10 slots marked and 7 confirmed, 3 failed; the reader counts as aborted only when
        // an abort came with slots left, so 10 of 10 done after an abort is not aborted.
        m_current.cardsFailed = m_current.marked - m_current.cardsWritten;
        m_current.aborted = m_aborted && m_current.slotsDone < m_current.marked;
        // The parameters follow the cards even after an abort; sendParams() then leaves the block
        // Waiting.
        QTimer::singleShot(0, this, &PortSync::sendParams);
    } else if (step == Step::Params) {
        // A stalled operation leaves the block Failed.
        m_current.params = confirmed ? ReaderSyncResult::Params::Sent : ReaderSyncResult::Params::Failed;
        QTimer::singleShot(0, this, &PortSync::readerEnded);
    }
}

void PortSync::readerEnded()
{
    // The file lock is released before readerDone() is emitted.
    m_fileLock.reset();
    emit readerDone(m_current);
    QTimer::singleShot(0, this, &PortSync::nextReader);
}

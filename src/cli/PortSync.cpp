/*
 * Writes the pending changes of the folder's reader files into readers over a serial link, as a
 * chain of steps run from the Qt event loop. search() scans for an interface and then asks for
 * reader status. It collects each answering serial until no reader has answered for the wait
 * interval, then emits searched. sync() queues serials. For each one, nextReader holds the
 * reader's file, writes its marked card slots and then its parameters, emits readerDone with the
 * result and moves on until finished. m_step records which operation is in flight, so
 * LinkOperations signals that arrive in any other step are ignored.
 */
#include "cli/PortSync.h"

#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "link/PortScan.h"
#include "link/SerialPort.h"

namespace {

// Counts the slots that hold a card ID and carry the changed mark, which are the slots waiting to
// be written.
int markedSlots(const Table& cards)
{
    const int idField = cards.fieldIndex(CardField::ID);
    const int markField = cards.fieldIndex(CardField::IsCardChanged);
    int count = 0;
    for (int row = 0; row < cards.storedRowCount(); ++row)
        count += !isNull(cards.storedValue(row, idField)) && toBool(cards.storedValue(row, markField)) ? 1 : 0;
    return count;
}

} // namespace

PortSync::PortSync(const QString& command, const LinkOptions& options, QTextStream& err)
    : m_session(std::make_unique<LinkSession>(command, options, err))
{
    m_quiet.setSingleShot(true);
    // Every readerFound restarts this single-shot timer, so the search ends waitSeconds after the
    // last answer. For example, with a wait of 5 and answers at 1 s and 3 s, it ends at 8 s.
    m_quiet.setInterval(options.waitSeconds * 1000);
    connect(&m_quiet, &QTimer::timeout, this, &PortSync::searchEnded);
    LinkOperations& link = m_session->link();
    connect(&link, &LinkOperations::scanFinished, this, [this](bool found) {
        if (m_step == Step::Scan)
            scanEnded(found);
    });
    connect(&link, &LinkOperations::readerFound, this, [this](const QString& serial) {
        if (m_step != Step::Search)
            return;
        // Each serial is kept once, in the order it was first heard.
        if (!m_found.contains(serial.toInt()))
            m_found << serial.toInt();
        m_quiet.start();
    });
    connect(&link, &LinkOperations::slotWritten, this, [this](int, bool confirmed) {
        // Only confirmed slot writes count. operationEnded subtracts them from the marked slots to
        // get cardsFailed.
        if (m_step == Step::Cards && confirmed)
            ++m_current.cardsWritten;
    });
    connect(&link, &LinkOperations::operationFinished, this, [this] { operationEnded(true); });
    connect(&link, &LinkOperations::operationStalled, this, [this] { operationEnded(false); });
}

PortSync::~PortSync() = default;

bool PortSync::hasPendingWork(qint32 serial)
{
    ReaderWorkspace& ws = m_session->workspace();
    return ws.selectReader(serial) && (markedSlots(ws.cards()) > 0 || ws.readers().asBool(ReaderField::ChangeParam));
}

QList<qint32> PortSync::folderReaders()
{
    const Table& readers = m_session->workspace().readers();
    const int field = readers.fieldIndex(ReaderField::VEKSerial);
    QList<qint32> serials;
    for (int row = 0; row < readers.storedRowCount(); ++row)
        serials << qint32(toInt(readers.storedValue(row, field)));
    return serials;
}

bool PortSync::loadFolder()
{
    return m_session->isReady() && m_session->loadFolder(m_session->options().folder);
}

void PortSync::search()
{
    m_step = Step::Scan;
    LinkOperations& link = m_session->link();
    link.scanForInterface();
    // If the scan is not running and scanFinished has not already moved m_step on, the search ends
    // here as not found.
    if (m_step == Step::Scan && !link.portScan().isRunning())
        scanEnded(false);
}

void PortSync::scanEnded(bool found)
{
    m_step = Step::Idle;
    if (!found) {
        // Deferred through the event loop, so searched is never emitted from inside search()
        // itself.
        QTimer::singleShot(0, this, [this] { emit searched({}); });
        return;
    }
    m_step = Step::Search;
    LinkOperations& link = m_session->link();
    link.checkReaderStatus();
    if (!link.port().isOpen()) {
        m_step = Step::Idle;
        QTimer::singleShot(0, this, [this] { emit searched({}); });
        return;
    }
    m_quiet.start();
}

void PortSync::searchEnded()
{
    m_step = Step::Idle;
    emit searched(m_found);
}

void PortSync::sync(const QList<qint32>& serials)
{
    m_queue = serials;
    QTimer::singleShot(0, this, &PortSync::nextReader);
}

void PortSync::nextReader()
{
    if (m_queue.isEmpty()) {
        emit finished();
        return;
    }
    m_current = {};
    m_current.serial = m_queue.takeFirst();
    m_current.port = port();
    const bool held = m_session->holdReaderFile(m_current.serial);
    ReaderWorkspace& ws = m_session->workspace();
    m_marked = markedSlots(ws.cards());
    m_paramsPending = ws.readers().asBool(ReaderField::ChangeParam);
    // cardsFailed counts every marked slot, and params records Failed only when parameters were
    // pending.
    if (!held) {
        // Its file is being changed elsewhere: nothing is written.
        m_current.cardsFailed = m_marked;
        m_current.params = m_paramsPending ? ReaderSyncResult::Params::Failed : ReaderSyncResult::Params::None;
        m_current.fileHeld = false;
        readerEnded();
        return;
    }
    if (m_marked == 0 && !m_paramsPending) {
        // Nothing waits to be written into this reader.
        m_session->releaseReader();
        QTimer::singleShot(0, this, &PortSync::nextReader);
        return;
    }
    // Cards are written before parameters. With no marked slot, the reader goes straight to its
    // parameters.
    if (m_marked == 0) {
        sendParams();
        return;
    }
    // An operation that cannot start is ended as unconfirmed, so the reader is still reported
    // through readerDone.
    if (!startStep(Step::Cards, [this] { return m_session->link().updateCards(); }))
        operationEnded(false);
}

void PortSync::sendParams()
{
    if (!m_paramsPending) {
        readerEnded();
        return;
    }
    if (!startStep(Step::Params, [this] { return m_session->link().sendParams(); }))
        operationEnded(false);
}

bool PortSync::startStep(Step step, const std::function<bool()>& start)
{
    // m_step is set before start() so that signals emitted during start() are accepted.
    m_step = step;
    // An operation that ends within its start has been handled already.
    return start() || m_step != step;
}

void PortSync::operationEnded(bool confirmed)
{
    const Step step = m_step;
    m_step = Step::Idle;
    if (step == Step::Cards) {
        // Example: 5 marked slots with 3 confirmed give cardsFailed 2.
        m_current.cardsFailed = m_marked - m_current.cardsWritten;
        // The parameters follow whether or not every slot was confirmed.
        QTimer::singleShot(0, this, &PortSync::sendParams);
    } else if (step == Step::Params) {
        m_current.params = confirmed ? ReaderSyncResult::Params::Sent : ReaderSyncResult::Params::Failed;
        QTimer::singleShot(0, this, &PortSync::readerEnded);
    }
}

void PortSync::readerEnded()
{
    // The file is released before readerDone is emitted, and the next reader starts from the event
    // loop afterwards.
    m_session->releaseReader();
    emit readerDone(m_current);
    QTimer::singleShot(0, this, &PortSync::nextReader);
}

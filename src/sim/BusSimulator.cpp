/*
 * Runs one simulated bus. FrameSplitter cuts the fed bytes into command frames, and each frame
 * passes the fault injector and then the protocol chosen by bus kind. The reply lines go to a
 * ReplyQueue with their timing and per-line faults. A command that changes reader memory saves the
 * state file when a path is set. loadState merges a state file's readers into the list, checking
 * the whole file before changing anything.
 */
#include "sim/BusSimulator.h"

#include "common/QtStepTimer.h"
#include "sim/HlmBusProtocol.h"
#include "sim/MbusBusProtocol.h"
#include "sim/StateFile.h"
#include "sim/WireTime.h"

#include <QtDebug>
#include <algorithm>

namespace {
// A line as text for the trace, without SOH and EOT.
QString lineText(const QByteArray& line)
{
    return QString::fromLatin1(line).remove(QLatin1Char('\x01')).remove(QLatin1Char('\x04'));
}
} // namespace

// The protocol holds references to m_readers and m_faults, so the readers are built first.
// m_replies is declared after m_ownTimers, so it is destroyed before the factory it was given.
BusSimulator::BusSimulator(const SimConfig& config, TimerFactory* timers)
    : m_config(config), m_faults(config.faults), m_timers(timers)
{
    for (const ReaderConfig& r : config.readers)
        m_readers.append(SimReader(r));
    if (config.bus == BusKind::Hlm)
        m_protocol = std::make_unique<HlmBusProtocol>(m_readers, config.busInterface, m_faults);
    else
        m_protocol = std::make_unique<MbusBusProtocol>(m_readers, config.busInterface, m_faults,
                                                       config.mbusFillers);
    if (!m_timers) {
        m_ownTimers = std::make_unique<QtTimerFactory>();
        m_timers = m_ownTimers.get();
    }
    m_replies = std::make_unique<ReplyQueue>(*m_timers);
    // onReply is looked up at each delivery, so it may be set after construction; while it is
    // empty, replies are dropped.
    m_replies->onDelivered = [this](const QByteArray& line) {
        if (onReply)
            onReply(line);
    };
}

BusSimulator::~BusSimulator() = default;

SimReader* BusSimulator::reader(quint32 serial)
{
    for (SimReader& r : m_readers) {
        if (r.serial() == serial)
            return &r;
    }
    return nullptr;
}

void BusSimulator::feed(const QByteArray& bytes)
{
    // One feed may complete no frame, one frame or several; they are handled in order before feed
    // returns.
    for (const QByteArray& content : m_splitter.feed(bytes))
        handleFrame(content);
}

void BusSimulator::handleFrame(const QByteArray& content)
{
    // The command of a silent device never reaches the protocol, so it gets no reply and changes
    // no memory; it is only traced.
    if (!m_faults.acceptCommand()) {
        trace(QStringLiteral("<- %1 (silent)").arg(QString::fromLatin1(content)));
        return;
    }
    trace(QStringLiteral("<- %1").arg(QString::fromLatin1(content)));
    const BusProtocol::Result result = m_protocol->handle(content);
    if (result.memoryChanged && !m_statePath.isEmpty()) {
        QString error;
        if (!saveState(&error))
            qWarning().noquote() << "vek02-sim: cannot save state:" << error;
    }
    // SOH and EOT around the content.
    send(result.lines, content.size() + 2);
}

void BusSimulator::send(const QList<QByteArray>& lines, qsizetype commandBytes)
{
    const bool timed = m_config.lineTiming;
    // The reader answers once the whole command frame has arrived.
    const double readyInMs = (timed ? wireTimeMs(commandBytes, m_config.bus) : 0.0) + m_config.replyDelayMs;
    for (const QByteArray& line : lines) {
        // One fault is drawn per line, lost lines included, so dropEvery and delayEvery count
        // every line made.
        const ReplyLineFault fault = m_faults.nextReplyLine();
        if (fault.lost) {
            trace(QStringLiteral("-> %1 (lost)").arg(lineText(line)));
            continue;
        }
        if (fault.lateMs > 0)
            trace(QStringLiteral("-> %1 (%2 ms late)").arg(lineText(line)).arg(fault.lateMs));
        else
            trace(QStringLiteral("-> %1").arg(lineText(line)));
        m_replies->send(line, readyInMs + fault.lateMs, timed ? wireTimeMs(line.size(), m_config.bus) : 0.0);
    }
}

bool BusSimulator::loadState(const QString& path, QString* error)
{
    QList<SimReader> loaded;
    if (!statefile::read(path, &loaded, error))
        return false;
    // Serial numbers must be nonzero and fit in five hex digits on the Hlm bus, or six otherwise.
    const quint32 maxSerial = m_config.bus == BusKind::Hlm ? 0xFFFFF : 0xFFFFFF;
    for (const SimReader& stored : loaded) {
        if (stored.serial() == 0 || stored.serial() > maxSerial) {
            *error = QStringLiteral("%1: reader serial number %2 does not fit this bus")
                         .arg(path).arg(stored.serial());
            return false;
        }
    }
    // Works on a copy, so m_readers changes only at the end and any error return leaves it as it
    // was.
    QList<SimReader> merged = m_readers;
    for (const SimReader& stored : loaded) {
        auto known = std::find_if(merged.begin(), merged.end(),
                                  [&](const SimReader& r) { return r.serial() == stored.serial(); });
        if (known == merged.end()) {
            merged.append(stored);
            continue;
        }
        // A known reader keeps its configured memory size, and stored bytes past that size must
        // all be 0xFF. For example, size 100 with 120 bytes stored checks bytes 100 to 119, while
        // stored memory no longer than 100 has nothing beyond and passes.
        SimReader fresh(known->config());
        const QByteArray beyond = stored.memory().mid(fresh.memorySize());
        if (beyond.count(char(0xFF)) != beyond.size()) {
            *error = QStringLiteral("%1: reader %2 holds data beyond its %3 slots")
                         .arg(path).arg(stored.serial()).arg(known->slotCount());
            return false;
        }
        fresh.write(0, stored.memory().left(fresh.memorySize()));
        *known = fresh;
    }
    // Assigning into m_readers keeps the same list object that the protocol refers to.
    m_readers = merged;
    return true;
}

bool BusSimulator::saveState(QString* error) const
{
    return statefile::write(m_statePath, m_readers, error);
}

void BusSimulator::trace(const QString& text) const
{
    if (onTrace)
        onTrace(text);
}

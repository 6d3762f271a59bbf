/*
 * Builds the link operations from a working port, a scan port, three named timers and a sequencer,
 * and wires the scan, the search, the reads and the writes to them. The scan reports through
 * ScanEvents and the result stores report through StoreReports; both turn what they hear into
 * signals of LinkOperations, so the window listens to one object. Reads and writes run on a target
 * captured from the selected reader when they start. A run's progress ends when its operation
 * finishes or stalls. The working port's error handler is wrapped so that a lost port is also
 * closed and, for the sole link, the readers are shown offline.
 */
#include "core/LinkOperations.h"

#include "common/LogSink.h"
#include "common/StepTimer.h"
#include "core/ReaderWorkspace.h"
#include "core/RunProgress.h"
#include "data/SameSerialFiles.h"
#include "link/OperationSequencer.h"
#include "link/PortScan.h"
#include "link/ReadOperations.h"
#include "link/ReaderSearch.h"
#include "link/WriteOperations.h"
#include "link/SerialPort.h"

namespace {
// These intervals are fixed, so applyTimeOuts leaves them alone; only TClosePort follows the
// settings.
constexpr int TTimeOutScanMs = 2000;
constexpr int FilterTimerMs = 600;
} // namespace

// What the interface search asks of the port box and reports, as the link
// operations' state and signals.
class LinkOperations::ScanEvents : public PortScanEvents {
public:
    explicit ScanEvents(LinkOperations& link) : m_link(link) {}

    // The scan reads the box text and item count the link keeps, not a widget's.
    QString portBoxText() const override { return m_link.m_portBoxText; }
    int portItemCount() const override { return int(m_link.m_portItems.size()); }
    // Scan and Search availability both reach the window as operationAvailableChanged.
    void scanPortEnabled(bool on) override { emit m_link.operationAvailableChanged(Operation::Scan, on); }
    void findVekEnabled(bool on) override { emit m_link.operationAvailableChanged(Operation::Search, on); }
    void buttonStatesChanged() override { emit m_link.buttonStatesChanged(); }
    // The found port goes to the environment; the default environment discards it.
    void interfaceFoundOn(const QString& portName) override { m_link.m_env->storeLastPort(portName); }
    void scanFinished(bool found) override { emit m_link.scanFinished(found); }
    QDateTime now() const override { return m_link.m_env->now(); }

private:
    LinkOperations& m_link;
};

// What the result stores report, passed on as the link operations' signals.
class LinkOperations::StoreReports : public ResultReports {
public:
    explicit StoreReports(LinkOperations& link) : m_link(link) {}

    // The stores ask the link back for what the last read gathered and for its newest log line.
    int slotsRead() const override { return m_link.slotsRead(); }
    QStringList readFunctionCodes() const override { return m_link.readFunctionCodes(); }
    QString lastLogLine() const override { return m_link.lastLogLine(); }

    void progress(Operation operation, int done, int total) override
    {
        emit m_link.operationProgress(operation, done, total);
    }
    void runProgress(Operation operation, int done, int total) override
    {
        // Run progress goes to the RunProgress object, not to a signal.
        m_link.m_runProgress->report(operation, done, total);
    }
    void startTimeElapsed() override { emit m_link.elapsedClockStarted(); }
    void stopTimeElapsed() override { emit m_link.elapsedClockStopped(); }
    void operationRunning(Operation operation, bool running) override
    {
        emit m_link.operationRunningChanged(operation, running);
    }
    void operationAvailable(Operation operation, bool available) override
    {
        emit m_link.operationAvailableChanged(operation, available);
    }

    // These go through the link's report methods so that its flags are set before the signal is
    // emitted.
    void readResultSavable(ReadResult result, bool savable) override { m_link.reportReadResultSavable(result, savable); }
    void paramsPending(bool pending) override { m_link.reportParamsPending(pending); }
    void slotWritten(int id, bool confirmed) override { emit m_link.slotWritten(id, confirmed); }
    void writeNotSaved(Operation operation, qint64 serial, const QString& line) override
    {
        emit m_link.writeNotSaved(operation, serial, line);
    }
    void slotsBeyondReader(qint64 serial, const QString& line) override
    {
        emit m_link.slotsBeyondReader(serial, line);
    }
    void notice(Operation operation, qint64 serial, const QString& result) override
    {
        emit m_link.operationNotice(operation, serial, result);
    }
    void succeeded(Operation operation, qint64 serial, const QString& result) override
    {
        emit m_link.operationSucceeded(operation, serial, result);
    }
    void finished(Operation operation) override { emit m_link.operationFinished(operation); }
    void stalled(const QString& reason) override { emit m_link.operationStalled(reason); }

private:
    LinkOperations& m_link;
};

// The sequencer gets m_log, the LastLineLog wrapper around `log`, so lastLogLine and the refusal
// check in startOnSelectedReader see every line it writes. A null environment gives the defaults
// of LinkEnvironment. TClosePort starts at the default protocol time-out until applyTimeOuts sets
// it from the settings.
LinkOperations::LinkOperations(std::unique_ptr<SerialPort> workingPort,
                               std::unique_ptr<SerialPort> scanPort, TimerFactory& timers,
                               OperatorQuestions& questions, LogSink& log, ReaderWorkspace& workspace,
                               std::unique_ptr<LinkEnvironment> environment, QObject* parent)
    : QObject(parent),
      m_ws(workspace),
      m_questions(questions),
      m_env(environment ? std::move(environment) : std::make_unique<LinkEnvironment>()),
      m_storeReports(std::make_unique<StoreReports>(*this)),
      m_log(log),
      m_port(std::move(workingPort)),
      m_scanPort(std::move(scanPort)),
      m_timeOutScan(timers.createTimer(QStringLiteral("TTimeOutScan"), TTimeOutScanMs)),
      m_closePort(timers.createTimer(QStringLiteral("TClosePort"), LinkTimeOuts{}.protocolMs)),
      m_filterTimer(timers.createTimer(QStringLiteral("FilterTimer"), FilterTimerMs)),
      m_seq(std::make_unique<OperationSequencer>(*m_port, timers, questions, m_log)),
      m_target(workspace),
      m_runProgress(std::make_unique<RunProgress>(timers)),
      m_results(m_target, questions, *m_storeReports),
      m_writeResults(m_target, *m_storeReports, m_log)
{
    // The target's serial while an operation holds one; otherwise the reader selected now.
    m_seq->setReaderSerialSource([this] { return m_target.isSet() ? m_target.serial() : m_ws.selectedSerial(); });
    m_seq->setDateTimeSource([this] { return m_env->now(); });
    m_runProgress->setSerialSource([this] { return m_target.isSet() ? m_target.serial() : m_ws.selectedSerial(); });

    m_scanEvents = std::make_unique<ScanEvents>(*this);
    // The scan shares the working port and both port timers with the link, and reports through
    // m_scanEvents.
    m_scan = std::make_unique<PortScan>(*m_scanPort, *m_port, *m_timeOutScan, *m_closePort, m_log, *m_scanEvents);

    m_search = std::make_unique<ReaderSearch>(*m_seq);
    // Each serial the search reports is handed to recordReader.
    m_search->onReaderFound = [this](const QString& serial) { recordReader(serial); };

    // Reads store through m_results and writes through m_writeResults; both stores report through
    // StoreReports.
    m_reads = std::make_unique<ReadOperations>(*m_seq, m_results);

    m_writes = std::make_unique<WriteOperations>(*m_seq, m_writeResults);

    m_filterTimer->onTimer = [this] { onFilterTimer(); };
    // The sequencer stops its operation when the port goes away; the readers
    // reached through the port can no longer answer either.
    m_port->onError = [this, stopOperation = std::move(m_port->onError)](SerialError error, const QString& text) {
        // The handler that was on the port before this one runs first, so its operation stops
        // before the port is closed.
        if (stopOperation)
            stopOperation(error, text);
        // Other errors leave the port and the reader states alone.
        if (error == SerialError::ResourceLost)
            onWorkingPortLost();
    };
    // A run ends with its operation, whichever way that ends.
    connect(this, &LinkOperations::operationFinished, m_runProgress.get(), &RunProgress::end);
    connect(this, &LinkOperations::operationStalled, m_runProgress.get(), &RunProgress::end);
}

LinkOperations::~LinkOperations()
{
    // The callback captures this, so it is cleared before any member goes, and a late tick cannot
    // reach onFilterTimer.
    m_filterTimer->onTimer = nullptr;
    // The parts that hold the ports' handlers go before the ports.
    m_writes.reset();
    m_reads.reset();
    m_search.reset();
    m_scan.reset();
    m_seq.reset();
    // m_scanEvents is declared before the ports, so without this reset it would outlive them.
    m_scanEvents.reset();
}

void LinkOperations::applyTimeOuts()
{
    // The settings are read anew at each start, so a change takes effect on the next operation.
    const LinkTimeOuts t = m_env->timeOuts();
    m_seq->setTimeouts(t.protocolMs, t.readMs, t.writeMs);
    m_seq->setReplyPaced(t.replyPaced);
    // The scan's close timer follows the protocol time-out.
    m_closePort->setInterval(t.protocolMs);
}

bool LinkOperations::startOnSelectedReader(Operation operation, const std::function<bool()>& start)
{
    // A start refused with a new log line is detected by comparing the newest line with this one.
    const QString lineBefore = m_log.last();
    bool started = false;
    // No target is captured and no time-outs are applied here, so the running operation is not
    // disturbed.
    if (m_seq->isOperationRunning()) {
        // The running operation keeps its target; `start` meets the refusal
        // (or, for the read that runs, its abort).
        started = start();
    } else if (const QString refusal = sameSerialRefusal(m_ws.readers(), m_ws.selectedSerial());
               !refusal.isEmpty()) {
        // Which of the files would take the replies, or give the marks?
        // Said on every try, even when the log's last line says it already.
        m_log.appendLine(QStringLiteral("> ERROR: ") + refusal);
        // The notice is emitted here because this branch returns before the general check below.
        emit operationNotice(operation, m_ws.selectedSerial(), m_log.last());
        return false;
    } else {
        // The time-outs are applied before the target is captured and before `start` runs its
        // first step.
        applyTimeOuts();
        // The selected reader becomes the target first, so `start` and both serial sources see it.
        m_target.capture();
        started = start();
        // A refused start leaves no target, and operationTargetSerial gives 0 again.
        if (!started)
            m_target.release();
    }
    // A start refused with a log line saying why (not one the operator
    // answered in a message box) is shown in the status bar too.
    if (!started && m_log.last() != lineBefore)
        emit operationNotice(operation, m_ws.selectedSerial(), m_log.last());
    return started;
}

int LinkOperations::slotsRead() const
{
    // Counts the slots in the sequencer context's ReceivedList, whatever operation filled it last.
    return int(m_seq->context().ReceivedList.size());
}

QStringList LinkOperations::readFunctionCodes() const
{
    return m_seq->context().ReceivedFuncList;
}

Bus LinkOperations::scanBus() const
{
    return m_scan->scanBus();
}

void LinkOperations::onWorkingPortLost()
{
    // The name is read for the notice while the port object is still at hand.
    const QString name = m_port->portName();
    // Only an open port is closed; a port that is already closed is left as it is.
    if (m_port->isOpen())
        m_port->close();
    // Beside other links, a reader of another bus cannot be told from one of this port.
    if (m_env->soleLink())
        showAllReadersOffline();
    // The port is now closed, so the button states must be worked out again.
    emit buttonStatesChanged();
    emit portLost(QStringLiteral("Port %1 is no longer available: connect the interface again, "
                                 "then \"Scan Port\" or \"Check VEK status\".")
                      .arg(name));
}

qint64 LinkOperations::operationTargetSerial() const
{
    // No target, as for the scan or the search, gives 0.
    return m_target.isSet() ? m_target.serial() : 0;
}

QString LinkOperations::lastLogLine() const
{
    return m_log.last();
}

// The names are compared exactly with those given to createTimer in the constructor.
StepTimer* LinkOperations::timer(const QString& name)
{
    if (name == QLatin1String("TTimeOutScan"))
        return m_timeOutScan.get();
    if (name == QLatin1String("TClosePort"))
        return m_closePort.get();
    if (name == QLatin1String("FilterTimer"))
        return m_filterTimer.get();
    return nullptr;
}

Bus LinkOperations::bus() const
{
    return m_seq->bus();
}

bool LinkOperations::isPortOpen() const
{
    return m_port->isOpen();
}

qint32 LinkOperations::busBaudRate() const
{
    // An open port's own rate wins over the bus the scan found.
    if (m_port->isOpen())
        return m_port->baudRate();
    // With the port closed, the rate comes from the scan: if the scan found Mbus, the result is
    // MbusBaudRate.
    switch (scanBus()) {
    case Bus::Hlm:
        return HlmBaudRate;
    case Bus::Mbus:
        return MbusBaudRate;
    case Bus::None:
        break;
    }
    // Bus::None, when no scan has found an interface, gives 0.
    return 0;
}

bool LinkOperations::isOperationRunning() const
{
    return m_seq->isOperationRunning();
}

bool LinkOperations::mayStartOperation()
{
    return m_seq->mayStartOperation();
}

Operation LinkOperations::runningOperation() const
{
    // The reads are asked first; Operation::None from them falls back to the writes.
    const Operation read = m_reads->runningRead();
    return read != Operation::None ? read : m_writes->runningWrite();
}

bool LinkOperations::isScanRunning() const
{
    return m_scan->isRunning();
}

const ScanAnswer& LinkOperations::foundInterface() const
{
    return m_scan->foundInterface();
}

const OperationContext& LinkOperations::operationContext() const
{
    // std::as_const selects the const overload of context(), so callers get no mutable access.
    return std::as_const(*m_seq).context();
}

void LinkOperations::setDeleteRun()
{
    // The flag is set in the sequencer's context, where the update run reads it.
    m_seq->context().DeleteRun = true;
}

void LinkOperations::stopTimers()
{
    // The sequencer's step timer stops first, then the link's three timers.
    m_seq->stopSteps();
    m_timeOutScan->stop();
    m_closePort->stop();
    m_filterTimer->stop();
}

int LinkOperations::stepInterval(Bus bus, StepValue step) const
{
    return m_seq->stepInterval(bus, step);
}

void LinkOperations::assumeBus(Bus bus)
{
    // Only the baud rate changes; the other port settings are copied back unchanged. Mbus gives
    // MbusBaudRate, and any other bus, None included, gives HlmBaudRate.
    SerialSettings settings = m_scanPort->settings();
    settings.baudRate = bus == Bus::Mbus ? MbusBaudRate : HlmBaudRate;
    m_scanPort->setSettings(settings);
}

bool LinkOperations::isReadResultSavable(ReadResult result) const
{
    // Any result other than Cards reads the cards-and-functions flag.
    return result == ReadResult::Cards ? m_readCardsSavable : m_readCardsAndFunctionsSavable;
}

void LinkOperations::reportReadResultSavable(ReadResult result, bool savable)
{
    (result == ReadResult::Cards ? m_readCardsSavable : m_readCardsAndFunctionsSavable) = savable;
    // The flag is stored before the signal, so a slot that calls isReadResultSavable sees the new
    // value.
    emit readResultSavable(result, savable);
}

void LinkOperations::reportParamsPending(bool pending)
{
    // As with the read results, the flag is set first so that areParamsPending agrees with the
    // signal.
    m_paramsPending = pending;
    emit paramsPendingChanged(pending);
}

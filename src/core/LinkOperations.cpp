#include "core/LinkOperations.h"

#include "common/LogSink.h"
#include "common/StepTimer.h"
#include "core/ReaderWorkspace.h"
#include "link/OperationSequencer.h"
#include "link/PortScan.h"
#include "link/ReadOperations.h"
#include "link/ReaderSearch.h"
#include "link/WriteOperations.h"
#include "link/SerialPort.h"
#include "link/StepTimers.h"

namespace {
constexpr int TTimeOutScanMs = 2000;
constexpr int FilterTimerMs = 600;
} // namespace

LinkOperations::LinkOperations(std::unique_ptr<SerialPort> workingPort,
                               std::unique_ptr<SerialPort> scanPort, TimerFactory& timers,
                               OperatorQuestions& questions, LogSink& log, ReaderWorkspace& workspace,
                               LinkHooks hooks, QObject* parent)
    : QObject(parent),
      m_ws(workspace),
      m_questions(questions),
      m_hooks(std::move(hooks)),
      m_log(log),
      m_port(std::move(workingPort)),
      m_scanPort(std::move(scanPort)),
      m_timeOutScan(timers.createTimer(QStringLiteral("TTimeOutScan"), TTimeOutScanMs)),
      m_closePort(timers.createTimer(QStringLiteral("TClosePort"), LinkTimeOuts{}.protocolMs)),
      m_filterTimer(timers.createTimer(QStringLiteral("FilterTimer"), FilterTimerMs)),
      m_seq(std::make_unique<OperationSequencer>(*m_port, timers, questions, m_log)),
      m_results(workspace, questions, *this),
      m_writeResults(workspace, *this)
{
    m_seq->setReaderSerialSource([this] { return m_ws.selectedSerial(); });
    m_seq->setDateTimeSource([this] { return m_hooks.now ? m_hooks.now() : QDateTime::currentDateTime(); });

    PortScan::Hooks scanHooks;
    scanHooks.boxText = [this] { return m_portBoxText; };
    scanHooks.boxItemCount = [this] { return int(m_portItems.size()); };
    scanHooks.setScanPortEnabled = [this](bool on) { emit controlEnabled(LinkControl::ScanPort, on); };
    scanHooks.setFindVekEnabled = [this](bool on) { emit controlEnabled(LinkControl::FindVEK, on); };
    scanHooks.UpdateBtnState = [this] { emit buttonStatesChanged(); };
    scanHooks.storeLastPort = [this](const QString& name) {
        if (m_hooks.storeLastPort)
            m_hooks.storeLastPort(name);
    };
    scanHooks.finished = [this](bool found) { emit scanFinished(found); };
    scanHooks.now = [this] { return m_hooks.now ? m_hooks.now() : QDateTime::currentDateTime(); };
    m_scan = std::make_unique<PortScan>(*m_scanPort, *m_port, *m_timeOutScan, *m_closePort, m_log,
                                        std::move(scanHooks));

    m_search = std::make_unique<ReaderSearch>(*m_seq);
    m_search->onReaderFound = [this](const QString& serial) { recordReader(serial); };

    m_reads = std::make_unique<ReadOperations>(*m_seq, m_results);

    m_writeResults.onFinished = [this](OperationButton operation, bool confirmed) {
        if (confirmed)
            emit operationFinished(operation);
        else
            emit operationStalled(m_log.last());
    };
    m_writeResults.onFailed = [this](OperationButton, const QString& cause) { emit operationStalled(cause); };
    m_writeResults.onSlotDone = [this](int id, bool confirmed) { emit slotWritten(id, confirmed); };
    m_writes = std::make_unique<WriteOperations>(*m_seq, m_writeResults);

    m_filterTimer->onTimer = [this] { FilterTimerTimer(); };
}

LinkOperations::~LinkOperations()
{
    m_filterTimer->onTimer = nullptr;
    // The parts that hold the ports' handlers go before the ports.
    m_writes.reset();
    m_reads.reset();
    m_search.reset();
    m_scan.reset();
    m_seq.reset();
}

void LinkOperations::applyTimeOuts()
{
    const LinkTimeOuts t = m_hooks.timeOuts ? m_hooks.timeOuts() : LinkTimeOuts{};
    m_seq->setTimeouts(t.protocolMs, t.readMs, t.writeMs);
    m_seq->setReplyPaced(t.replyPaced);
    m_closePort->setInterval(t.protocolMs);
}

int LinkOperations::slotsRead() const
{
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

QString LinkOperations::lastLogLine() const
{
    return m_log.last();
}

StepTimer* LinkOperations::timer(const QString& name)
{
    for (int i = 0; i < StepTimerCount; ++i) {
        const auto id = static_cast<StepTimerId>(i);
        if (StepTimers::name(id) == name)
            return &m_seq->timer(id);
    }
    if (name == QLatin1String("TTimeOutScan"))
        return m_timeOutScan.get();
    if (name == QLatin1String("TClosePort"))
        return m_closePort.get();
    if (name == QLatin1String("FilterTimer"))
        return m_filterTimer.get();
    return nullptr;
}

void LinkOperations::assumeBus(Bus bus)
{
    SerialSettings settings = m_scanPort->settings();
    settings.baudRate = bus == Bus::Mbus ? MbusBaudRate : HlmBaudRate;
    m_scanPort->setSettings(settings);
}

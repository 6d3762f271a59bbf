#include "link/PortScan.h"

#include "common/LogSink.h"
#include "common/StepTimer.h"
#include "link/BusCodes.h"
#include "link/OpenVEKPort.h"
#include "link/PortList.h"
#include "link/ReplyLine.h"
#include "link/SendLogLines.h"
#include "link/SerialPort.h"

#include <QStringList>

namespace {

// Holds log lines back so that they can follow the caller's own line.
struct HeldLog : LogSink {
    QStringList lines;
    void appendLine(const QString& line) override { lines << line; }
};

// A working port that does not close at once is tried again a few times; a
// port that never closes must not hang the program.
constexpr int WorkingPortCloseTries = 10;

} // namespace

PortScan::PortScan(SerialPort& scanPort, SerialPort& workingPort, StepTimer& timeOutScan,
                   StepTimer& closePort, LogSink& log, PortScanEvents& events)
    : m_scanPort(scanPort),
      m_workingPort(workingPort),
      m_timeOutScan(timeOutScan),
      m_closePort(closePort),
      m_log(log),
      m_events(events)
{
    m_timeOutScan.onTimer = [this] { onScanTimeout(); };
    m_closePort.onTimer = [this] { onClosePortTimer(); };
    m_scanPort.onLineAvailable = [this](const QByteArray& line) { scanPortDataAvailable(line); };
}

PortScan::~PortScan()
{
    m_timeOutScan.onTimer = nullptr;
    m_closePort.onTimer = nullptr;
    m_scanPort.onLineAvailable = nullptr;
}

Bus PortScan::scanBus() const
{
    return busOf(m_scanPort);
}

bool PortScan::isRunning() const
{
    return m_timeOutScan.isEnabled() || m_closePort.isEnabled();
}

void PortScan::log(const QString& line)
{
    m_log.appendLine(line);
}

void PortScan::scanForInterface()
{
    const QString text = m_events.portBoxText();
    if (text == OfflinePortItem) {
        log(QStringLiteral("ERROR: You are in offline mode!"));
        return;
    }
    if (!isPortItem(text))
        return;

    m_events.scanPortEnabled(false);
    m_events.findVekEnabled(false);
    m_events.buttonStatesChanged();
    m_interfaceFound = false;
    m_found = {};

    closeWorkingPort();

    if (openForSide(text, false, QStringLiteral("[ERROR] Port %1 is not accessible!").arg(text))) {
        log(QStringLiteral("> Searching Interface on %1...").arg(text));
        sendSearch(QByteArray(SearchInterfaceHlm));
        m_timeOutScan.start();
    } else {
        m_closePort.start();
    }
}

void PortScan::closeWorkingPort()
{
    if (!m_workingPort.isOpen())
        return;
    log(QStringLiteral("> Detected open port for VEK search"));
    for (int tries = 0; tries < WorkingPortCloseTries; ++tries) {
        m_workingPort.settleAfterClose();
        if (m_workingPort.close())
            break;
    }
    if (!m_workingPort.isOpen())
        log(QStringLiteral("Port: %1 is closed.").arg(m_workingPort.portName()));
}

bool PortScan::openForSide(const QString& portName, bool isMbus, const QString& failureLine)
{
    HeldLog held;
    const bool opened = openVekPort(m_scanPort, portName, isMbus, held);
    if (!opened && !failureLine.isEmpty())
        log(failureLine);
    for (const QString& line : held.lines)
        log(line);
    return opened;
}

void PortScan::sendSearch(const QByteArray& frame)
{
    const QDateTime now = m_events.now();
    log(sendingLogLine(QString::fromLatin1(frame), now));
    m_scanPort.send(frame);
}

void PortScan::scanPortDataAvailable(const QByteArray& line)
{
    const QString a = trimControl(lineText(line));
    const Bus side = scanBus();
    if (side == Bus::None)
        return;
    const ScanAnswer answer = evaluateScanAnswer(side, a);
    const QString name = m_scanPort.portName();

    switch (answer.kind) {
    case ScanAnswer::Kind::Echo:
        // The interface heard the search; its answer may follow well after
        // a protocol time-out on a slow interface. The port stays open for
        // it, and the attempt's time-out counts again from this line.
        log(QStringLiteral("> Response to SearchInterface ") + a);
        m_timeOutScan.start();
        return;
    case ScanAnswer::Kind::Interface:
        m_timeOutScan.stop();
        log(QStringLiteral("> Received data: ") + a);
        log(QStringLiteral("> Interface found on %1").arg(name));
        log(QStringLiteral("> Interface type: ") + answer.model);
        log(QStringLiteral("> Interface serial number: ") +
            (side == Bus::Mbus ? QStringLiteral("0 (not used)") : answer.serial));
        m_interfaceFound = true;
        m_found = answer;
        break;
    case ScanAnswer::Kind::NoSignal:
        // The time-out keeps running: the interface is there, the bus is not.
        log(QStringLiteral("> Received data: ") + a);
        log(QStringLiteral("> No video signal and/or M-wire missing: ") + a);
        break;
    case ScanAnswer::Kind::Ignored:
        // On the HLM:BUS side a serial number that is no number ends the
        // handling of the line; on the M:BUS side any other line still closes.
        if (side == Bus::Hlm)
            return;
        break;
    }

    if (m_interfaceFound)
        m_events.interfaceFoundOn(name);
    m_closePort.start();
}

void PortScan::onScanTimeout()
{
    const QString name = m_scanPort.portName();
    const bool hlmSide = scanBus() == Bus::Hlm;
    log(hlmSide ? QStringLiteral(">> Interface not found on %1").arg(name)
                : QStringLiteral(">> Interface(M) not found on %1").arg(name));
    if (hlmSide) {
        const QString text = m_events.portBoxText();
        if (isPortItem(text)) {
            // The scan port is at 28800 baud after this even when the open
            // fails, so the next tick ends the scan.
            if (openForSide(text, true, QString())) {
                log(QStringLiteral("> Searching Interface(M) on %1...").arg(text));
                sendSearch(QByteArray(SearchInterfaceMbus));
            }
            return;
        }
        // No port to try the M:BUS side on: the scan ends here instead of
        // repeating the HLM:BUS time-out for ever.
    }
    m_closePort.start();
    m_timeOutScan.stop();
}

void PortScan::onClosePortTimer()
{
    if (m_scanPort.isOpen() && m_scanPort.close())
        log(QStringLiteral("> Port %1 is closed.").arg(m_scanPort.portName()));
    m_events.scanPortEnabled(true);
    m_events.findVekEnabled(m_events.portItemCount() > 1 && m_interfaceFound);
    m_closePort.stop();
    if (!m_timeOutScan.isEnabled())
        m_events.scanFinished(m_interfaceFound);
}

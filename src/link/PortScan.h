#pragma once
#include "link/Bus.h"
#include "link/ScanAnswer.h"

#include <QDateTime>
#include <QString>

class LogSink;
class SerialPort;
class StepTimer;

// What the interface search asks of the port box and tells its owner.
class PortScanEvents {
public:
    virtual ~PortScanEvents() = default;
    // The port box's text and number of items, as they are when asked.
    virtual QString portBoxText() const = 0;
    virtual int portItemCount() const = 0;
    // "Scan Port" and "Check VEK status".
    virtual void scanPortEnabled(bool /*enabled*/) {}
    virtual void findVekEnabled(bool /*enabled*/) {}
    virtual void buttonStatesChanged() {}
    // The interface answered on this port: it becomes the last port.
    virtual void interfaceFoundOn(const QString& /*portName*/) {}
    // The scan port has been closed by TClosePort and no attempt is pending:
    // the scan is over.
    virtual void scanFinished(bool /*interfaceFound*/) {}
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};

// The interface search on the scan port ("Scan Port"): the HLM:BUS side is
// asked first (".3F" at 9600 baud); when nothing answers within TTimeOutScan
// the M:BUS side ("-" at 28800 baud). The baud rate the scan port is left at
// tells the reader search which bus to open the working port for. Never
// touches the working port except to close it before the scan.
class PortScan {
public:
    // TTimeOutScan (2000 ms) and TClosePort (protocol time-out) are the
    // caller's timers; the scan takes over their handlers.
    PortScan(SerialPort& scanPort, SerialPort& workingPort, StepTimer& timeOutScan,
             StepTimer& closePort, LogSink& log, PortScanEvents& events);
    ~PortScan();
    PortScan(const PortScan&) = delete;
    PortScan& operator=(const PortScan&) = delete;

    void scanForInterface();
    void onScanTimeout();
    void scanPortDataAvailable(const QByteArray& line);
    void onClosePortTimer();

    bool interfaceFound() const { return m_interfaceFound; }
    // The interface of the last successful scan.
    const ScanAnswer& foundInterface() const { return m_found; }
    // The bus side the scan port was last set to: after a successful scan the
    // side that answered.
    Bus scanBus() const;
    bool isRunning() const;

private:
    // Opens the scan port for a side; the lines openVekPort writes come after
    // the caller's own error line when the open fails.
    bool openForSide(const QString& portName, bool isMbus, const QString& failureLine);
    void sendSearch(const QByteArray& frame);
    void closeWorkingPort();
    void log(const QString& line);

    SerialPort& m_scanPort;
    SerialPort& m_workingPort;
    StepTimer& m_timeOutScan;
    StepTimer& m_closePort;
    LogSink& m_log;
    PortScanEvents& m_events;
    bool m_interfaceFound = false;
    ScanAnswer m_found;
};

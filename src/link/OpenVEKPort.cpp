/*
 * Opens a serial port for the chosen bus with that bus's serial settings, then checks that the
 * driver really runs near the bus's baud rate. An already open port is closed and allowed to
 * settle first. The port is opened once as a probe, closed, and then opened again for use. Every
 * failure returns false, and a rate outside the tolerance also closes the port again.
 */
#include "link/OpenVEKPort.h"

#include "common/LogSink.h"
#include "link/SerialPort.h"

#include <cstdlib>

namespace {
// A UART still reads the bytes right when the two ends differ by about 2 %;
// USB serial chips reach 28800 baud only that closely (divisor rounding).
constexpr qint32 kBaudTolerancePercent = 2;

bool withinTolerance(qint32 applied, qint32 wanted)
{
    // The comparison uses 64-bit integers so no fractional percentage is needed: with 28800
    // wanted, a difference of up to 576 baud passes, so 28224 to 29376 is accepted.
    return std::abs(qint64(applied) - wanted) * 100 <= qint64(wanted) * kBaudTolerancePercent;
}
} // namespace

bool openVekPort(SerialPort& port, const QString& portName, bool isMbus, LogSink& log)
{
    if (port.isOpen()) {
        port.close();
        port.settleAfterClose();
    }
    port.setPortName(portName);
    const SerialSettings settings = busSerialSettings(isMbus ? Bus::Mbus : Bus::Hlm);
    port.setSettings(settings);

    // Test whether the port can be opened at all.
    if (!port.open()) {
        // Only permission and busy errors get a message here; any other open failure returns false
        // without a log line, for the caller to report.
        if (port.lastError() == SerialError::PermissionDenied)
            log.appendLine(QStringLiteral("[ERROR] No permission to open port %1: join the "
                                          "dialout group (uucp on some systems) and log in again.")
                               .arg(portName));
        if (port.lastError() == SerialError::Busy)
            log.appendLine(QStringLiteral("[ERROR] Port %1 is in use by another program.").arg(portName));
        return false;
    }
    port.close();

    // The second open is the one that is kept; if it fails, false is returned without a log line.
    if (!port.open())
        return false;
    const qint32 applied = port.appliedBaudRate();
    if (!withinTolerance(applied, settings.baudRate)) {
        log.appendLine(QStringLiteral("[ERROR] Port %1 does not take %2 baud (it runs at %3 "
                                      "baud), the port is not used.")
                           .arg(portName)
                           .arg(settings.baudRate)
                           .arg(applied));
        port.close();
        return false;
    }
    if (applied != settings.baudRate)
        log.appendLine(QStringLiteral("> Port %1 runs at %2 baud for the %3 baud of the bus.")
                           .arg(portName)
                           .arg(applied)
                           .arg(settings.baudRate));
    log.appendLine(QStringLiteral("Port %1 is opened").arg(portName));
    return true;
}

/*
 * The test port cuts fed bytes into lines with LineAssembler, which open, close and purge empty.
 * Counters and sentFrames record every call for tests to inspect.
 */
#include "link/FakeSerialPort.h"

#include <utility>

void FakeSerialPort::feed(const QByteArray& bytes)
{
    // append returns every line these bytes complete; each one reaches the handler before feed
    // returns, with no queue in between.
    for (const QByteArray& line : m_lines.append(bytes))
        if (onLineAvailable)
            onLineAvailable(line);
}

bool FakeSerialPort::deliverQueued()
{
    if (m_queued.isEmpty())
        return false;
    // The queue is emptied before delivery, so bytes a handler queues during this delivery wait
    // for the next deliverQueued call.
    feed(std::exchange(m_queued, QByteArray()));
    return true;
}

void FakeSerialPort::finishSending()
{
    if (onDataSent)
        onDataSent();
}

void FakeSerialPort::loseDevice()
{
    // Only an open port can be lost, so onError fires at most once per opening.
    if (!m_open)
        return;
    m_open = false;
    m_error = SerialError::ResourceLost;
    m_errorText = QStringLiteral("Input/output error");
    if (onError)
        onError(m_error, m_errorText);
}

void FakeSerialPort::setSettings(const SerialSettings& settings)
{
    m_settings = settings;
    m_lines.setLineEnd(settings.lineEnd);
    m_lines.setCapacity(settings.receiveBufferSize);
}

qint32 FakeSerialPort::appliedBaudRate() const
{
    // A closed port reports 0; an open one reports the device rate when a test set it, otherwise
    // the configured rate.
    return m_open ? deviceBaudRate.value_or(m_settings.baudRate) : 0;
}

bool FakeSerialPort::open()
{
    ++openCount;
    // A failed open still counts in openCount and leaves the port's open state unchanged.
    if (openFailure) {
        m_error = *openFailure;
        m_errorText = m_error == SerialError::PermissionDenied ? QStringLiteral("Permission denied")
                                                               : QStringLiteral("Cannot open");
        return false;
    }
    m_open = true;
    m_error = SerialError::None;
    m_errorText.clear();
    m_lines.clear();
    return true;
}

bool FakeSerialPort::close()
{
    ++closeCount;
    m_open = false;
    m_lines.clear();
    m_queued.clear();
    return true;
}

void FakeSerialPort::purge()
{
    ++purgeCount;
    m_lines.clear();
    m_queued.clear();
}

bool FakeSerialPort::send(const QByteArray& bytes)
{
    if (!m_open) {
        m_error = SerialError::NotOpen;
        m_errorText = QStringLiteral("Port %1 is not open").arg(m_name);
        return false;
    }
    sentFrames.append(bytes);
    // onDataSent is raised before onSent, so the link sees the send finish before the peer's
    // reaction.
    if (autoDataSent && onDataSent)
        onDataSent();
    if (onSent)
        onSent(bytes);
    return true;
}

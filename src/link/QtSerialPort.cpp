#include "link/QtSerialPort.h"

#include "link/AppliedBaudRate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QThread>

namespace {

QSerialPort::Parity toQt(SerialParity parity)
{
    switch (parity) {
    case SerialParity::Even:
        return QSerialPort::EvenParity;
    case SerialParity::Odd:
        return QSerialPort::OddParity;
    case SerialParity::None:
        break;
    }
    return QSerialPort::NoParity;
}

SerialError fromQt(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
        return SerialError::None;
    case QSerialPort::PermissionError:
        return SerialError::PermissionDenied;
    case QSerialPort::DeviceNotFoundError:
        return SerialError::NotFound;
    case QSerialPort::NotOpenError:
        return SerialError::NotOpen;
    case QSerialPort::ResourceError:
        return SerialError::ResourceLost;
    default:
        return SerialError::Other;
    }
}

} // namespace

QtSerialPort::QtSerialPort()
{
    QObject::connect(&m_port, &QSerialPort::readyRead, &m_port, [this] { readAvailable(); });
    QObject::connect(&m_port, &QSerialPort::bytesWritten, &m_port, [this] {
        if (m_port.bytesToWrite() == 0)
            reportDataSent();
    });
    QObject::connect(&m_port, &QSerialPort::errorOccurred, &m_port,
                     [this](QSerialPort::SerialPortError e) { onPortError(e); });
}

QtSerialPort::~QtSerialPort()
{
    QObject::disconnect(&m_port, nullptr, nullptr, nullptr);
}

QStringList QtSerialPort::availablePortNames()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return names;
}

void QtSerialPort::setSettings(const SerialSettings& settings)
{
    m_settings = settings;
    m_lines.setLineEnd(settings.lineEnd);
    m_lines.setCapacity(settings.receiveBufferSize);
}

qint32 QtSerialPort::appliedBaudRate() const
{
    if (!m_port.isOpen())
        return 0;
    return appliedBaudRateOfHandle(m_port.handle()).value_or(m_port.baudRate());
}

SerialError openFailure(QSerialPort::SerialPortError error, bool deviceReadWritable)
{
    const SerialError mapped = fromQt(error);
    return mapped == SerialError::PermissionDenied && deviceReadWritable ? SerialError::Busy : mapped;
}

bool QtSerialPort::open()
{
    setError(SerialError::None, {});
    m_port.setPortName(m_name);
    m_port.setBaudRate(m_settings.baudRate);
    m_port.setDataBits(static_cast<QSerialPort::DataBits>(m_settings.dataBits));
    m_port.setParity(toQt(m_settings.parity));
    m_port.setStopBits(m_settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_port.setReadBufferSize(m_settings.receiveBufferSize);
    if (!m_port.open(QIODevice::ReadWrite)) {
        // The device node: a name with a folder is one ("/dev/pts/3"), a
        // system name lives in /dev ("ttyUSB0"). Elsewhere none is found and
        // a permission error stays one.
        const QFileInfo device(m_name.contains(QLatin1Char('/')) ? m_name : QStringLiteral("/dev/") + m_name);
        setError(openFailure(m_port.error(), device.exists() && device.isReadable() && device.isWritable()),
                 m_port.errorString());
        m_port.clearError();
        return false;
    }
    // Pseudo-terminals and some adapters have no modem lines; that is no reason
    // to refuse the port.
    m_port.setDataTerminalReady(m_settings.dataTerminalReady);
    m_port.setRequestToSend(m_settings.requestToSend);
    m_port.clearError();
    m_lines.clear();
    m_undelivered.clear();
    return true;
}

bool QtSerialPort::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_lines.clear();
    m_undelivered.clear();
    m_dataSentPending = false;
    return !m_port.isOpen();
}

void QtSerialPort::settleAfterClose()
{
    QCoreApplication::processEvents();
    QThread::msleep(250);
}

void QtSerialPort::purge()
{
    if (m_port.isOpen())
        m_port.clear(QSerialPort::AllDirections);
    m_lines.clear();
    m_undelivered.clear();
    m_dataSentPending = false;
}

bool QtSerialPort::send(const QByteArray& bytes)
{
    if (!m_port.isOpen()) {
        setError(SerialError::NotOpen, QStringLiteral("Port %1 is not open").arg(m_name));
        return false;
    }
    if (m_port.write(bytes) != bytes.size())
        return false;
    // QSerialPort reports a write only at its next write notification, and a
    // fast device's reply can be read before that. Handing the bytes to the
    // driver now lets the data-sent event come first, as it does on the wire.
    m_dataSentPending = true;
    m_port.flush();
    if (m_port.bytesToWrite() == 0)
        reportDataSent();
    return true;
}

void QtSerialPort::reportDataSent()
{
    if (!m_dataSentPending)
        return;
    m_dataSentPending = false;
    if (onDataSent)
        onDataSent();
}

void QtSerialPort::readAvailable()
{
    // QSerialPort raises no readyRead while a readyRead handler runs, so bytes
    // that came in while a line handler had a modal question open are
    // collected here once that handler has returned.
    do {
        m_undelivered += m_lines.append(m_port.readAll());
        deliverQueuedLines();
    } while (m_port.isOpen() && m_port.bytesAvailable() > 0);
}

void QtSerialPort::deliverQueuedLines()
{
    if (m_delivering)
        return; // the running delivery loop below takes the new lines in turn
    m_delivering = true;
    while (!m_undelivered.isEmpty()) {
        const QByteArray line = m_undelivered.takeFirst();
        if (onLineAvailable)
            onLineAvailable(line);
    }
    m_delivering = false;
}

void QtSerialPort::onPortError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ResourceError || !m_port.isOpen())
        return;
    const QString text = m_port.errorString();
    setError(SerialError::ResourceLost, text);
    m_port.close();
    m_lines.clear();
    m_dataSentPending = false; // nothing more is sent on a lost port
    if (onError)
        onError(SerialError::ResourceLost, text);
}

void QtSerialPort::setError(SerialError error, const QString& text)
{
    m_error = error;
    m_errorText = text;
}

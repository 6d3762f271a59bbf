#pragma once
#include "link/LineAssembler.h"
#include "link/SerialPort.h"

#include <QSerialPort>
#include <QStringList>

// The serial port of the program, over QSerialPort. Line mode is done here:
// bytes are collected until the line end and every completed line raises
// onLineAvailable on the main thread. Lines that complete while a handler of an
// earlier line still runs (a modal question spins the event loop) are queued
// behind it, so handlers always see lines in the order received.
// The error of a failed open. QSerialPort reports a port held by another
// program (its lock file, an exclusive open: EBUSY) as a permission error
// too; when this user may read and write the device, that is what it was.
SerialError openFailure(QSerialPort::SerialPortError error, bool deviceReadWritable);

class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    // System names of the serial ports present ("ttyUSB0", "COM3").
    static QStringList availablePortNames();

    QString portName() const override { return m_name; }
    void setPortName(const QString& name) override { m_name = name; }
    SerialSettings settings() const override { return m_settings; }
    void setSettings(const SerialSettings& settings) override;
    qint32 appliedBaudRate() const override;

    bool open() override;
    bool close() override;
    bool isOpen() const override { return m_port.isOpen(); }
    void settleAfterClose() override;
    void purge() override;
    bool send(const QByteArray& bytes) override;

    SerialError lastError() const override { return m_error; }
    QString lastErrorText() const override { return m_errorText; }

private:
    void readAvailable();
    void deliverQueuedLines();
    void onPortError(QSerialPort::SerialPortError error);
    void reportDataSent();
    void setError(SerialError error, const QString& text);

    QSerialPort m_port;
    QString m_name;
    SerialSettings m_settings;
    LineAssembler m_lines;
    QList<QByteArray> m_undelivered;
    bool m_delivering = false;
    bool m_dataSentPending = false; // bytes queued whose data-sent event is still due
    SerialError m_error = SerialError::None;
    QString m_errorText;
};

#pragma once
#include "link/Bus.h"

#include <QByteArray>
#include <QString>
#include <functional>

enum class SerialParity { None, Even, Odd };

// Line settings of a port; changed only while the port is closed.
struct SerialSettings {
    qint32 baudRate = HlmBaudRate;
    int dataBits = 8;
    SerialParity parity = SerialParity::None;
    int stopBits = 1;
    char lineEnd = '\x04';
    int receiveBufferSize = 4096;
    int transmitBufferSize = 4096;
    bool dataTerminalReady = true;
    bool requestToSend = true;
};

// The settings a port gets when it is opened for a bus: 9600 8N1 on the
// HLM:BUS, 28800 8N2 on the M:BUS, both in line mode with the 0x04 line end.
SerialSettings busSerialSettings(Bus bus);

// Busy: another program holds the port (the device itself may be used).
enum class SerialError { None, PermissionDenied, Busy, NotFound, NotOpen, ResourceLost, Other };

// A serial port in line mode: received bytes are held back until the line-end
// byte has arrived, then the whole line (line end included) is handed over in
// one event. Events come on the main thread, one per line, in the order
// received. Implemented over QSerialPort for the program and in memory for
// tests and the in-process simulator.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    virtual QString portName() const = 0;
    virtual void setPortName(const QString& name) = 0;
    virtual SerialSettings settings() const = 0;
    virtual void setSettings(const SerialSettings& settings) = 0;
    // The configured baud rate; the bus is taken from it.
    qint32 baudRate() const { return settings().baudRate; }
    // The baud rate the open device really runs at, read back from the driver
    // where the platform allows; 0 when the port is closed.
    virtual qint32 appliedBaudRate() const = 0;

    virtual bool open() = 0;
    virtual bool close() = 0;
    virtual bool isOpen() const = 0;
    // Lets pending events run and gives the device time to settle after a
    // close, before the same port is opened again.
    virtual void settleAfterClose() = 0;
    // Drops every received and queued byte.
    virtual void purge() = 0;
    // Queues the bytes for sending; false (and nothing sent) when the port is closed.
    virtual bool send(const QByteArray& bytes) = 0;

    virtual SerialError lastError() const = 0;
    virtual QString lastErrorText() const = 0;

    // A completed line arrived.
    std::function<void(const QByteArray& line)> onLineAvailable;
    // Everything queued has been handed to the driver.
    std::function<void()> onDataSent;
    // The open port failed for good (device unplugged); it is closed already.
    std::function<void(SerialError error, const QString& text)> onError;
};

inline Bus busOf(const SerialPort& port) { return busOfBaudRate(port.baudRate()); }

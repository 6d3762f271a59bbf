#pragma once
#include "link/LineAssembler.h"
#include "link/SerialPort.h"

#include <QList>
#include <optional>

// A serial port in memory, for tests and for running the link against an
// in-process peer: sent bytes are recorded and handed to `onSent`, received
// bytes are given with feed() and cut into lines as the real port does. Every
// completed line is delivered at once, also while a handler of an earlier
// line is still running, so a test can play a line arriving inside a modal
// question.
class FakeSerialPort : public SerialPort {
public:
    // --- behaviour a test can set ---
    // open() fails with this error.
    std::optional<SerialError> openFailure;
    // The device runs at this rate instead of the configured one.
    std::optional<qint32> deviceBaudRate;
    // Raise onDataSent right after every send (else call finishSending()).
    bool autoDataSent = true;
    // The peer: sees every frame sent.
    std::function<void(const QByteArray& frame)> onSent;

    // --- what happened ---
    QList<QByteArray> sentFrames;
    int openCount = 0;
    int closeCount = 0;
    int purgeCount = 0;
    int settleCount = 0;

    // Bytes arriving from the wire, delivered at once.
    void feed(const QByteArray& bytes);
    // Bytes that arrive later, as a peer's answer does: kept until
    // deliverQueued(). A peer answering from inside onSent should use this, so
    // that the answer is not handled in the middle of the step that sent.
    void feedLater(const QByteArray& bytes) { m_queued += bytes; }
    // Delivers the bytes kept by feedLater(); true when there were any.
    bool deliverQueued();
    // Raises the data-sent event for frames sent while autoDataSent was off.
    void finishSending();
    // The device goes away while open (like an unplugged USB adapter).
    void loseDevice();

    QString portName() const override { return m_name; }
    void setPortName(const QString& name) override { m_name = name; }
    SerialSettings settings() const override { return m_settings; }
    void setSettings(const SerialSettings& settings) override;
    qint32 appliedBaudRate() const override;

    bool open() override;
    bool close() override;
    bool isOpen() const override { return m_open; }
    void settleAfterClose() override { ++settleCount; }
    void purge() override;
    bool send(const QByteArray& bytes) override;

    SerialError lastError() const override { return m_error; }
    QString lastErrorText() const override { return m_errorText; }

private:
    QString m_name = QStringLiteral("ttyFAKE0");
    SerialSettings m_settings;
    LineAssembler m_lines;
    QByteArray m_queued;
    bool m_open = false;
    SerialError m_error = SerialError::None;
    QString m_errorText;
};

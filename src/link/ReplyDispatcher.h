#pragma once
#include "link/Bus.h"
#include "link/OperationContext.h"
#include "link/StepTimers.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <map>
#include <tuple>

class OperationSequencer;

// PortDataAvailable's work: cuts each line into its body and hands it, by bus,
// step and whether an acknowledgement is awaited, to the acknowledgement
// table of the bus or to the data handler of the step.
//
// The acknowledgement tables are built in. Operations add what follows an
// acknowledgement (setAckContinuation) and the handling of their data lines
// (setDataHandler). A line that arrives while an earlier one is still being
// handled (its handler has a modal question open) is held and handled after
// it, in order, so the context the question's answer sets is the one the next
// line sees.
class ReplyDispatcher {
public:
    using DataHandler = std::function<void(const QString& body)>;
    using AckContinuation = std::function<void()>;

    explicit ReplyDispatcher(OperationSequencer& sequencer);

    // Handles data lines of a step on a bus: only while `operation` is the
    // active operation, or for any operation with OperationButton::None (used
    // when no handler for the active operation is set).
    void setDataHandler(Bus bus, int step, DataHandler handler,
                        OperationButton operation = OperationButton::None);
    // Runs after the built-in "OK" entry of an acknowledgement.
    void setAckContinuation(Bus bus, int step, AckContinuation continuation);

    void dispatch(const QByteArray& line);
    bool isHandling() const { return m_handling; }
    qsizetype heldLineCount() const { return m_held.size(); }

private:
    void handle(const QByteArray& line);
    void handleData(Bus bus, const QString& body);
    // The acknowledgement tables, one file each.
    void hlmAcknowledgement(const QString& body);
    void mbusAcknowledgement(const QString& body);

    void logResponse(const QString& stepName, bool ok);
    void continueAfterAck(Bus bus, int step);
    // A refused select is repeated until RetryCount reaches 3.
    void retrySelect(StepTimerId timer, bool unlessAborted);
    // A refused or unconfirmed write is repeated until RetryCount passes 2,
    // then the reader is reset.
    void retryWriteOrReset();
    void resetComplete();

    OperationSequencer& m_seq;
    std::map<std::tuple<Bus, int, OperationButton>, DataHandler> m_dataHandlers;
    std::map<std::tuple<Bus, int>, AckContinuation> m_ackContinuations;
    QList<QByteArray> m_held;
    bool m_handling = false;
};

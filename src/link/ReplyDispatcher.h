#pragma once
#include "link/Bus.h"
#include "link/OperationContext.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <map>
#include <tuple>

class StepDriver;

// PortDataAvailable's work: cuts each line into its body and hands it, by bus,
// step and whether an acknowledgement is awaited, to the acknowledgement
// table of the bus (StepTable.h) or to the data handler of the step.
//
// Operations add what follows an acknowledgement (setAckContinuation) and the
// handling of their data lines (setDataHandler). A line that arrives while an
// earlier one is still being handled (its handler has a modal question open)
// is held and handled after it, in order, so the context the question's
// answer sets is the one the next line sees.
//
// After each line it tells the driver when the reply to the command in flight
// is complete: on the HLM:BUS every line is a whole reply; on the M:BUS a
// reply is an acknowledgement and a data line, or a refusal alone.
class ReplyDispatcher {
public:
    using DataHandler = std::function<void(const QString& body)>;
    using AckContinuation = std::function<void()>;

    explicit ReplyDispatcher(StepDriver& driver);

    // Handles data lines of a step: only while `operation` is the active
    // operation, or for any operation with OperationButton::None (used when
    // no handler for the active operation is set).
    void setDataHandler(HlmStep step, DataHandler handler,
                        OperationButton operation = OperationButton::None);
    void setDataHandler(MbusStep step, DataHandler handler,
                        OperationButton operation = OperationButton::None);
    // Runs after the table's "OK" entry of an acknowledgement.
    void setAckContinuation(HlmStep step, AckContinuation continuation);
    void setAckContinuation(MbusStep step, AckContinuation continuation);

    void dispatch(const QByteArray& line);
    bool isHandling() const { return m_handling; }
    qsizetype heldLineCount() const { return m_held.size(); }

private:
    using Key = std::tuple<Bus, int>;

    void handle(const QByteArray& line);
    void handleData(Bus bus, const QString& body);
    // Returns whether the acknowledgement was OK.
    bool handleAck(Bus bus, const QString& body);

    StepDriver& m_driver;
    std::map<std::tuple<Bus, int, OperationButton>, DataHandler> m_dataHandlers;
    std::map<Key, AckContinuation> m_ackContinuations;
    QList<QByteArray> m_held;
    bool m_handling = false;
};

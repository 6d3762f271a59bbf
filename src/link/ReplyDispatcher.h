#pragma once
#include "link/Bus.h"
#include "link/OperationContext.h"

#include <QByteArray>
#include <QList>

class StepDriver;

// portDataAvailable's work: cuts each line into its body and runs, by bus,
// step and whether an acknowledgement is awaited, the acknowledgement or the
// data line of the step's table row (StepTable.h); the reply actions of the
// row go to the running plan. A line that arrives while an
// earlier one is still being handled (its plan has a modal question open)
// is held and handled after it, in order, so the context the question's
// answer sets is the one the next line sees.
//
// After each line it tells the driver when the reply to the command in flight
// is complete: on the HLM:BUS every line is a whole reply; on the M:BUS a
// reply is an acknowledgement and a data line, or a refusal alone.
class ReplyDispatcher {
public:
    explicit ReplyDispatcher(StepDriver& driver);

    void dispatch(const QByteArray& line);
    bool isHandling() const { return m_handling; }
    qsizetype heldLineCount() const { return m_held.size(); }

private:
    void handle(const QByteArray& line);
    void handleData(Bus bus, const QString& body);
    // Returns whether the acknowledgement was OK.
    bool handleAck(Bus bus, const QString& body);

    StepDriver& m_driver;
    QList<QByteArray> m_held;
    bool m_handling = false;
};

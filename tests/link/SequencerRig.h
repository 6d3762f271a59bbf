#pragma once
// The sequencer on a fake port at the bus's baud rate, with a virtual clock.
#include "support/QtPrinters.h"
#include "support/RecordingLog.h"
#include "support/StepPrinter.h"
#include "support/TestPlan.h"
#include "support/WireLine.h"

#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "link/FakeSerialPort.h"
#include "link/OperationSequencer.h"
#include "link/ReplyLine.h"

inline constexpr qint64 Serial = 74565; // 12345 hexadecimal

struct SequencerRig {
    VirtualClock clock;
    FakeSerialPort port;
    ScriptedQuestions questions;
    RecordingLog log;
    OperationSequencer seq{port, clock, questions, log};
    TestPlan plan;

    explicit SequencerRig(Bus bus = Bus::Hlm)
    {
        port.setPortName("ttyUSB0");
        port.setSettings(busSerialSettings(bus));
        port.open();
        seq.setReaderSerialSource([] { return Serial; });
        seq.setTimeouts(300, 300, 300);
        seq.usePlan(plan);
    }
    void collect(ReplyAction wanted, QStringList& bodies) { plan.collect(wanted, bodies); }

    OperationContext& ctx() { return seq.context(); }
    void reply(const QByteArray& text) { port.feed(wireLine(text)); }
    // Bodies of the frames sent so far, as the log shows them.
    QStringList sent() const
    {
        QStringList bodies;
        for (const QByteArray& frame : port.sentFrames)
            bodies << trimControl(QString::fromLatin1(frame));
        return bodies;
    }
    // The step timers enabled now, without the reply clock.
    QStringList enabledSteps() const
    {
        QStringList names = clock.enabledTimers();
        names.removeAll("TTimeOUT");
        return names;
    }
    int count(const QString& line) const { return log.count(line); }
};

inline QString timeoutLine()
{
    return ">> Request timed out!";
}


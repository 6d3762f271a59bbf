// The operation sequencer against the in-process bus simulator on a virtual
// clock: the simulator answers every frame the link sends, with the faults the
// test switches on, and its answers arrive through the simulated port a little
// later, as from a wire.
#include "support/QtPrinters.h"
#include "support/RecordingLog.h"
#include "support/StepPrinter.h"
#include "support/TestPlan.h"

#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "link/BusCodes.h"
#include "link/FrameBuilders.h"
#include "link/OperationSequencer.h"
#include "link/ReplyLine.h"
#include "sim/BusSimulator.h"
#include "sim/SimulatedSerialPort.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 Serial = 74565; // 12345 hexadecimal
const QString TimedOut = QStringLiteral(">> Request timed out!");

SimConfig simConfig(BusKind bus, const FaultConfig& faults = {}, int mbusFillers = 0)
{
    SimConfig config = simConfigFor(bus, {{Serial, 2000, 0x205}, {Serial + 1, 4000, 0x517}});
    config.faults = faults;
    config.mbusFillers = mbusFillers;
    return config;
}

// The sequencer on a port wired to a simulator, all on one virtual clock.
struct SimLink {
    VirtualClock clock;
    BusSimulator sim;
    SimulatedSerialPort port;
    ScriptedQuestions questions;
    RecordingLog log;
    OperationSequencer seq{port, clock, questions, log};
    TestPlan plan;

    explicit SimLink(const SimConfig& config, int wireLatencyMs = 10)
        : sim(config, &clock), port(sim, clock, wireLatencyMs)
    {
        port.setSettings(busSerialSettings(config.bus == BusKind::Hlm ? Bus::Hlm : Bus::Mbus));
        port.open();
        seq.setReaderSerialSource([] { return qint64(Serial); });
        seq.setTimeouts(300, 300, 300);
        seq.setDateTimeSource([] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0)); });
        seq.usePlan(plan);
    }

    OperationContext& ctx() { return seq.context(); }
    QStringList sent() const
    {
        QStringList bodies;
        for (const QByteArray& frame : port.sentFrames)
            bodies << trimControl(QString::fromLatin1(frame));
        return bodies;
    }
    int count(const QString& line) const { return int(log.lines.count(line)); }
    // Runs until the operation has come to rest (no step due, no reply awaited).
    bool settle(qint64 limitMs = 60'000)
    {
        return clock.runUntil([this] { return !seq.isOperationRunning() && !port.hasPendingReply(); },
                              limitMs);
    }
};

} // namespace

TEST(LinkAgainstSim, MbusFillersBeforeTheAcknowledgementChangeNothing)
{
    // Version, card count and two reads of four slots each; the test plan
    // chains the steps as the read does.
    const auto run = [](int fillers) {
        SimLink link(simConfig(BusKind::Mbus, {}, fillers));
        int fillersSent = 0;
        link.sim.onTrace = [&](const QString& line) { fillersSent += line == "-> ." ? 1 : 0; };
        link.sim.reader(Serial)->write(0x100, QByteArray::fromHex("41FFFF123456FFFF"));
        QStringList data;
        int reads = 0;
        link.plan.outcome = [&](ReplyAction action, const QString& body) {
            switch (action) {
            case ReplyAction::Version:
                data << body;
                return StepOutcome::next(MbusStep::CardCount);
            case ReplyAction::CardCount:
                data << body;
                link.ctx().MemLoc = 0x100;
                return StepOutcome::next(MbusStep::ReadSlots);
            case ReplyAction::ReadSent:
                link.ctx().MemLoc += 0x20;
                return ++reads == 2 ? StepOutcome::lastSent() : StepOutcome::stay();
            default:
                data << body;
                return StepOutcome::stay();
            }
        };
        link.ctx().ActiveOperation = Operation::ReadCards;
        link.seq.advance(StepOutcome::next(MbusStep::Version));
        EXPECT_TRUE(link.settle());
        EXPECT_EQ(link.sent().size(), 4);
        EXPECT_EQ(fillersSent, 4 * fillers);
        return std::pair(link.log.lines, data);
    };

    const auto [plainLog, plainData] = run(0);
    ASSERT_EQ(plainData.size(), 4);
    EXPECT_TRUE(plainData[2].contains("41FFFF123456FFFF")) << plainData[2].toStdString();
    for (const char* ack : {"> Response to GetVersion OK!", "> Response to GetTotalCardNo OK!"})
        EXPECT_EQ(plainLog.count(ack), 1) << ack;
    EXPECT_EQ(plainLog.count("> Response to GetCardID OK!"), 2);
    EXPECT_EQ(plainLog.count(TimedOut), 0);

    for (const int fillers : {1, 3}) {
        SCOPED_TRACE(testing::Message() << fillers << " filler lines");
        const auto [log, data] = run(fillers);
        EXPECT_EQ(log, plainLog);
        EXPECT_EQ(data, plainData);
    }
}

TEST(LinkAgainstSim, HlmAcknowledgementIsTakenWhateverTheStep)
{
    SimLink link(simConfig(BusKind::Hlm));
    QStringList answers;
    link.plan.collect(ReplyAction::ReaderFound, answers);

    // "Check VEK status": initialisation, then the search; the search's own
    // acknowledgement is taken as such and the answers go to the plan.
    link.seq.initHlmBus(HlmStep::InitForSearch);
    ASSERT_TRUE(link.settle());
    EXPECT_EQ(link.sent(), QStringList({"580B", "5200"}));
    EXPECT_EQ(link.count("> Response to InitHLMBUS OK!"), 1);
    EXPECT_EQ(link.count("> Response to SearchDevice OK!"), 1);
    EXPECT_EQ(answers, QStringList({"5123451", "5123461"}));

    // An acknowledgement in a step without an entry (here the reading step)
    // logs nothing but is still consumed, so the next line is data again.
    QStringList data;
    link.plan.collect(ReplyAction::MemoryRead, data);
    link.sim.reader(Serial)->write(0x002, QByteArray::fromHex("FF123456")); // page 0, slot 1
    link.ctx().OperationStep = HlmStep::ReadMemory;
    link.ctx().AwaitingAck = true;
    const auto linesBefore = link.log.lines.size();
    link.seq.sendFrame(selectFrame(0x810, Serial));
    ASSERT_TRUE(link.settle());
    EXPECT_EQ(link.log.lines.size(), linesBefore + 1); // the "Sending" line only
    EXPECT_FALSE(link.ctx().AwaitingAck);
    EXPECT_TRUE(data.isEmpty());

    link.ctx().MemLoc = 0x8402;
    // One read.
    link.plan.outcome = [](ReplyAction action, const QString&) {
        return action == ReplyAction::ReadSent ? StepOutcome::lastSent() : StepOutcome::stay();
    };
    link.seq.advance(StepOutcome::next(HlmStep::ReadMemory));
    ASSERT_TRUE(link.settle());
    EXPECT_EQ(data, QStringList({"FF123456"}));
}

TEST(LinkAgainstSim, RefusedReadSelectIsSentFourTimesInAll)
{
    struct Case {
        int refusals;
        int failedLines;
        bool readsFollow;
    };
    const Case cases[] = {
        {4, 4, false}, // retries used up: the read stalls at the page select
        {3, 3, true},  // the last repeat is taken: reading goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.refusals << " refusals");
        FaultConfig faults;
        faults.refuseSelects = c.refusals;
        SimLink link(simConfig(BusKind::Hlm, faults));
        QStringList data;
        link.plan.collect(ReplyAction::MemoryRead, data);
        // One read after the select.
        link.plan.outcome = [](ReplyAction action, const QString&) {
            return action == ReplyAction::ReadSent ? StepOutcome::lastSent() : StepOutcome::stay();
        };
        link.ctx().ActiveOperation = Operation::ReadCards;
        link.ctx().MemPage = 0x811;
        link.ctx().MemLoc = 0x8402;
        link.seq.advance(StepOutcome::next(HlmStep::SelectPage));
        ASSERT_TRUE(link.settle());

        const QStringList sent = link.sent();
        EXPECT_EQ(sent.mid(0, 4), QStringList(4, "81112345"));
        EXPECT_EQ(link.count("> Response to SelMemAccess Failed!"), c.failedLines);
        EXPECT_EQ(link.count("> Response to SelMemAccess OK!"), c.readsFollow ? 1 : 0);
        EXPECT_EQ(link.count(TimedOut), 0);
        if (c.readsFollow) {
            EXPECT_EQ(sent.mid(4), QStringList({"8402"}));
            EXPECT_EQ(link.count("> Preparing to read VEK cards..."), 1);
            EXPECT_EQ(data.size(), 1);
            EXPECT_EQ(link.ctx().RetryCount, 0);
        } else {
            EXPECT_EQ(sent.size(), 4);
            EXPECT_EQ(link.ctx().OperationStep, HlmStep::SelectPage);
            EXPECT_EQ(link.ctx().RetryCount, 3);
            EXPECT_TRUE(data.isEmpty());
        }
    }
}

TEST(LinkAgainstSim, MissingReplyTimesOutOnceAndALateReplyIsStillHandled)
{
    struct Case {
        const char* what;
        int silentAfter;
        int replyDelayMs;
        int timeouts;
        bool versionArrives;
    };
    const Case cases[] = {
        {"device falls silent", 0, 0, 1, false},
        {"reply after 7 s", -1, 7000, 1, true},
        {"reply after 4 s", -1, 4000, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FaultConfig faults;
        faults.silentAfter = c.silentAfter;
        SimLink link(simConfig(BusKind::Hlm, faults), 0);
        link.sim.setReplyDelay(c.replyDelayMs);
        QStringList versions;
        link.plan.collect(ReplyAction::Version, versions);

        link.seq.advance(StepOutcome::next(HlmStep::Version));
        link.clock.advance(300); // sent; the reply clock runs from here
        ASSERT_EQ(link.sent(), QStringList({"512345C0"}));
        link.clock.advance(4999);
        EXPECT_EQ(link.count(TimedOut), 0);
        link.clock.advance(30'000);
        EXPECT_EQ(link.count(TimedOut), c.timeouts);
        EXPECT_EQ(versions, c.versionArrives ? QStringList({"01800205"}) : QStringList());
        EXPECT_EQ(link.ctx().OperationStep, HlmStep::Version);
        EXPECT_EQ(link.sent().size(), 1); // nothing is repeated
        if (c.timeouts > 0) {
            // right after the request's lines: "> Requesting software version" and "Sending"
            EXPECT_EQ(link.log.lines.indexOf(TimedOut), 2);
        }
    }
}

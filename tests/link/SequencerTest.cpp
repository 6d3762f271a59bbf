/*
 * Exercises the operation sequencer through SequencerRig: acknowledgement handling per bus,
 * routing of data lines to the plan, the step timers that send each command, retries and resets,
 * the five-second reply clock, abort, lines arriving during a question, and loss of the port. Each
 * case builds a fresh rig, writes the context fields it needs directly, feeds reply lines with
 * rig.reply() and moves virtual time with rig.clock.advance(). Results are read from the log
 * lines, the frames the fake port recorded, the enabled step timers and the context fields. All
 * rigs use 300 ms for every step interval, so one advance of 300 fires a due step.
 */
#include "SequencerRig.h"

#include "link/FrameBuilders.h"
#include "link/ReplyDispatcher.h"
#include "link/StepTable.h"

#include <gtest/gtest.h>


// Each row sets the sequencer as if the step's command were out and an acknowledgement awaited,
// then feeds one reply. The timers left enabled show what follows. For example, SelectPage with X1
// arms ReadMemory, but with SubPageSelect set it arms SelectSubPage; with X0 it re-arms SelectPage
// itself.
TEST(LinkAcknowledgements, HlmTable)
{
    struct Case {
        HlmStep step;
        QByteArray reply;
        bool subPageSelect;
        Operation op;
        QStringList lines;
        QStringList timers;
    };
    using enum Operation;
    const Case cases[] = {
        {HlmStep::InitForSearch, "X1", false, None, {"> Response to InitHLMBUS OK!"}, {"Search"}},
        {HlmStep::InitForSearch, "X0", false, None, {"> Response to InitHLMBUS Failed!"}, {}},
        {HlmStep::Search, "X1", false, None, {"> Response to SearchDevice OK!"}, {}},
        {HlmStep::Search, "X5", false, None, {"> Response to SearchDevice Failed!"}, {}},
        // OK is the body "1" and nothing else.
        {HlmStep::Search, "X11", false, None, {"> Response to SearchDevice Failed!"}, {}},
        {HlmStep::Search, "X10", false, None, {"> Response to SearchDevice Failed!"}, {}},
        {HlmStep::Search, "X01", false, None, {"> Response to SearchDevice Failed!"}, {}},
        {HlmStep::Version, "X1", false, ReadCards, {"> Response to InitHLMBUS OK!"}, {"Version"}},
        {HlmStep::Version, "X", false, ReadCards, {"> Response to InitHLMBUS Failed!"}, {}},
        {HlmStep::SelectPage, "X1", false, GetParameters,
         {"> Response to SelMemAccess OK!", "> Preparing to get parameters..."}, {"ReadMemory"}},
        {HlmStep::SelectPage, "X1", false, ReadCards,
         {"> Response to SelMemAccess OK!", "> Preparing to read VEK cards..."}, {"ReadMemory"}},
        {HlmStep::SelectPage, "X1", true, ReadCards, {"> Response to SelMemAccess OK!"}, {"SelectSubPage"}},
        {HlmStep::SelectPage, "X0", false, ReadCards, {"> Response to SelMemAccess Failed!"}, {"SelectPage"}},
        {HlmStep::SelectSubPage, "X1", true, ReadCards, {"> Response to SelSubPage OK!"}, {"ReadMemory"}},
        {HlmStep::SelectSubPage, "X0", true, ReadCards, {"> Response to SelSubPage Failed!"}, {"SelectSubPage"}},
        {HlmStep::InitForWrite, "X1", false, WriteCard, {"> Response to InitHLMBUS OK!"}, {"SelectWritePage"}},
        {HlmStep::InitForWrite, "X0", false, WriteCard, {"> Response to InitHLMBUS Failed!"}, {}},
        {HlmStep::SelectWritePage, "X1", false, WriteCard, {}, {}},
        {HlmStep::SelectWritePage, "X0", false, WriteCard, {"> Response to SelMemAccess Failed!"}, {"SelectWritePage"}},
        {HlmStep::SelectWriteSubPage, "X1", false, WriteCard, {"> Response to SelSubPage OK!"}, {}},
        {HlmStep::SelectWriteSubPage, "X0", false, WriteCard, {"> Response to SelSubPage Failed!"}, {"SelectWriteSubPage"}},
        {HlmStep::WriteWord, "X0", false, WriteCard, {"> Response to WriteData Failed!"}, {"WriteWord"}},
        {HlmStep::ReadMemory, "X1", false, ReadCards, {}, {}}, // no entry, but the acknowledgement is taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << StepValue(c.step).number() << " reply "
                                        << c.reply.constData());
        SequencerRig rig;
        // No command was actually sent; only the context state the dispatcher reads is set.
        rig.ctx().OperationStep = c.step;
        rig.ctx().AwaitingAck = true;
        rig.ctx().SubPageSelect = c.subPageSelect;
        rig.ctx().ActiveOperation = c.op;
        // Preset true so the last check can see which replies clear it: per the expectation, only
        // WriteWord answered with anything other than X1.
        rig.ctx().WriteConfirmed = true;
        rig.reply(c.reply);
        EXPECT_EQ(rig.log.lines, c.lines);
        EXPECT_EQ(rig.enabledSteps(), c.timers);
        EXPECT_FALSE(rig.ctx().AwaitingAck);
        // An acknowledgement never moves the step itself; it only logs and arms timers.
        EXPECT_EQ(rig.ctx().OperationStep, c.step);
        EXPECT_EQ(rig.ctx().WriteConfirmed, !(c.step == HlmStep::WriteWord && c.reply != "X1"));
    }
}

// Every M:BUS step is fed both the acceptance line and NAK; the log names the command by the
// operation it belongs to, so Write appears as WriteCards or WriteParams.
TEST(LinkAcknowledgements, MbusTable)
{
    struct Case {
        MbusStep step;
        Operation op;
        QString name;
    };
    using enum MbusStep;
    using O = Operation;
    const Case cases[] = {
        {Search, O::None, "SearchDevice"},        {ReadParams, O::GetParameters, "GetParameters"},
        {Version, O::ReadCards, "GetVersion"},    {CardCount, O::ReadCards, "GetTotalCardNo"},
        {ReadSlots, O::ReadCards, "GetCardID"},   {Write, O::WriteCard, "WriteCards"},
        {Write, O::SetParameters, "WriteParams"}, {Reset, O::WriteCard, "Reset request"},
    };
    for (const Case& c : cases) {
        for (const bool ok : {true, false}) {
            SCOPED_TRACE(testing::Message() << "step " << StepValue(c.step).number()
                                            << (ok ? " OK" : " failed"));
            SequencerRig rig(Bus::Mbus);
            rig.ctx().OperationStep = c.step;
            rig.ctx().ActiveOperation = c.op;
            rig.ctx().AwaitingAck = true;
            rig.reply(ok ? "<(ACK)>" : "NAK");
            EXPECT_EQ(rig.log.lines,
                      QStringList({"> Response to " + c.name + (ok ? " OK!" : " Failed!")}));
            EXPECT_FALSE(rig.ctx().AwaitingAck);
            EXPECT_EQ(rig.ctx().OperationStep, c.step); // only the data line moves on
            // Of all the refusals, only a refused Write re-arms its own timer; every other outcome
            // leaves no step timer running.
            EXPECT_EQ(rig.enabledSteps(),
                      c.step == Write && !ok ? QStringList({"Write"}) : QStringList());
        }
    }
}

// The plan's reply hook records which continuation actions arrive. SelectWriteSubPage's OK yields
// WriteSubPageSelected, and WriteWord yields WordWritten only for X1, not for the refused X0.
TEST(LinkAcknowledgements, ContinuationsRunAfterTheOkEntry)
{
    SequencerRig rig;
    QStringList ran;
    rig.plan.reply = [&](ReplyAction action, const QString&) {
        if (action == ReplyAction::WriteSubPageSelected)
            ran << "8";
        if (action == ReplyAction::WordWritten)
            ran << "9";
    };
    rig.ctx().OperationStep = HlmStep::SelectWriteSubPage;
    rig.ctx().AwaitingAck = true;
    rig.reply("X1");
    EXPECT_EQ(rig.log.lines, QStringList({"> Response to SelSubPage OK!"}));
    rig.ctx().OperationStep = HlmStep::WriteWord;
    rig.ctx().AwaitingAck = true;
    rig.reply("X0"); // refused: no continuation
    // Each reply clears AwaitingAck, so it is set again before the second WriteWord reply.
    rig.ctx().AwaitingAck = true;
    rig.reply("X1");
    EXPECT_EQ(ran, QStringList({"8", "9"}));
}

// While an acknowledgement is awaited, a "." line is dropped without a log line and without
// clearing AwaitingAck. Once the acknowledgement has been taken, the same "." reaches the plan as
// data.
TEST(LinkDispatcher, MbusFillerIsSkippedOnlyWhileAnAcknowledgementIsAwaited)
{
    SequencerRig rig(Bus::Mbus);
    QStringList data;
    rig.collect(ReplyAction::Version, data);
    rig.ctx().OperationStep = MbusStep::Version;
    rig.ctx().AwaitingAck = true;

    rig.reply(".");
    EXPECT_TRUE(rig.log.lines.isEmpty());
    EXPECT_TRUE(rig.ctx().AwaitingAck);

    rig.reply("(OK)");
    EXPECT_EQ(rig.log.lines, QStringList({"> Response to GetVersion OK!"}));

    rig.reply(".");
    rig.reply("VERSIONDATA");
    EXPECT_EQ(data, QStringList({".", "VERSIONDATA"}));
}

// In ReadMemory the plan receives MemoryRead for both GetParameters and ReadCards, with the body
// stripped of its leading X ("XFF000102" gives "FF000102"). A data line in SelectSubPage reaches
// no handler.
TEST(LinkDispatcher, DataLinesGoToThePlanWithTheActionOfTheStepsRow)
{
    SequencerRig rig;
    QStringList got;
    rig.plan.reply = [&](ReplyAction action, const QString& b) {
        got << (action == ReplyAction::MemoryRead ? "read:" : "other:") + b;
    };

    rig.ctx().OperationStep = HlmStep::ReadMemory;
    rig.ctx().ActiveOperation = Operation::GetParameters;
    rig.reply("XFF000102");
    rig.ctx().ActiveOperation = Operation::ReadCards;
    rig.reply("XFF123456");
    rig.ctx().OperationStep = HlmStep::SelectSubPage;
    rig.reply("XFF123456"); // no handler for this step
    EXPECT_EQ(got, QStringList({"read:FF000102", "read:FF123456"}));
}

// After the reset is acknowledged, any data line completes it: the completion line is logged and
// the step becomes StepFinished.
TEST(LinkDispatcher, MbusResetCompletes)
{
    SequencerRig rig(Bus::Mbus);
    rig.ctx().OperationStep = MbusStep::Reset;
    rig.ctx().AwaitingAck = true;
    rig.reply("(OK)");
    rig.reply("ANYTHING");
    EXPECT_EQ(rig.log.lines,
              QStringList({"> Response to Reset request OK!", "> Reset device complete"}));
    EXPECT_EQ(rig.ctx().OperationStep, StepFinished);
}

// Each case starts from a given step with some context preset, fires that step's timer once and
// checks the single frame sent, the step, the acknowledgement flag and the last log line. HLM
// bodies carry the reader serial 74565 from the rig, i.e. 12345 hexadecimal. For example,
// SelectPage with MemPage 0x811 sends "81112345", and WriteWord with WritePartIndex 1 sends MemLoc
// 8202 followed by WritePart2 "FF12".
TEST(LinkStepTimers, EachStepSendsItsCommand)
{
    struct Case {
        Bus bus;
        StepValue start;
        std::function<void(OperationContext&)> setUp;
        QString body; // empty: nothing sent
        StepValue step;
        std::optional<bool> awaitAck; // nullopt: left as it was
        QString logLine;
    };
    using H = HlmStep;
    using M = MbusStep;
    const auto none = [](OperationContext&) {};
    const auto selectPage1 = [](OperationContext& c) {
        c.MemPage = 0x811;
        c.MemSubPage = 0x8110;
        c.MemLoc = 0x8402;
    };
    const QString sending = " Sending: ";
    const QString mbusRead = "FFFFFF01234506000006000000";
    const Case cases[] = {
        {Bus::Hlm, H::Search, none, "5200", HlmStep::Search, true, sending + "5200"},
        {Bus::Hlm, H::Version, none, "512345C0", HlmStep::Version, false, sending + "512345C0"},
        {Bus::Hlm, H::CardCount, none, "612345C8", HlmStep::CardCount, false, sending + "612345C8"},
        {Bus::Hlm, H::SelectPage, selectPage1, "81112345", HlmStep::SelectPage, true, sending + "81112345"},
        {Bus::Hlm, H::SelectSubPage, selectPage1, "8110", HlmStep::SelectSubPage, true, sending + "8110"},
        {Bus::Hlm, H::ReadMemory, selectPage1, "8402", HlmStep::ReadMemory, std::nullopt, "> EEPROM Location: 8402"},
        {Bus::Hlm, H::SelectWritePage, selectPage1, "81112345", HlmStep::SelectWritePage, true, sending + "81112345"},
        {Bus::Hlm, H::SelectWriteSubPage, selectPage1, "8110", HlmStep::SelectWriteSubPage, true, sending + "8110"},
        {Bus::Hlm, H::WriteWord,
         [](OperationContext& c) {
             c.MemLoc = 0x8202;
             c.WritePart1 = "41FF";
             c.WritePart2 = "FF12";
             c.WritePartIndex = 1;
         },
         "8202FF12", HlmStep::WriteWord, true, sending + "8202FF12"},
        {Bus::Hlm, H::Reset, none, "5100", HlmStep::Reset, std::nullopt, sending + "5100"},
        // The read-back of a card written starts over with the bus initialisation.
        {Bus::Hlm, H::VerifyWrite, none, "580B", HlmStep::VerifyWrite, true, sending + "580B"},
        {Bus::Mbus, M::Search, none, "FFFFFF0000000400000B020103080000FE0000000000", MbusStep::Search, true, ""},
        {Bus::Mbus, M::Version, none, "FFFFFF012345040000010D00", MbusStep::Version, true, ""},
        {Bus::Mbus, M::CardCount, none, "FFFFFF0123450C000001C800", MbusStep::CardCount, true, ""},
        {Bus::Mbus, M::ReadParams,
         [](OperationContext& c) { c.ActiveOperation = Operation::GetParameters; },
         mbusRead + "00002000", MbusStep::ReadParams, true, "> EEPROM Location: 0000"},
        {Bus::Mbus, M::ReadParams, none, "", MbusStep::Finished, std::nullopt, ""}, // parameters only
        {Bus::Mbus, M::ReadSlots, [](OperationContext& c) { c.MemLoc = 0x100; },
         mbusRead + "01008000", MbusStep::ReadSlots, true, "> EEPROM Location: 0100"},
        {Bus::Mbus, M::Write,
         [](OperationContext& c) {
             c.MemLoc = 0x100;
             c.WritePart1 = "41FFFF123456FFFF";
         },
         "FFFFFF0123450800000D0000000100" "41FFFF123456FFFF" "00", MbusStep::Write, true, ""},
        {Bus::Mbus, M::Reset, none, "FFFFFF012345020000010000", MbusStep::Reset, true, ""},
    };
    for (const Case& c : cases) {
        const StepRow* row = stepRow(c.bus, c.start);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(testing::Message() << row->name << (c.bus == Bus::Hlm ? " HLM:BUS" : " M:BUS"));
        SequencerRig rig(c.bus);
        rig.ctx().OperationStep = HlmStep::InitForSearch;
        // Starts with the opposite of the expected flag, so the later check proves the step set
        // it. With nullopt it starts true and must stay true, which value_or(true) expects.
        rig.ctx().AwaitingAck = c.awaitAck ? !*c.awaitAck : true;
        c.setUp(rig.ctx());
        // advance() only arms the step's timer; the 300 ms advance fires it and sends.
        rig.seq.advance(StepOutcome::next(c.start));
        rig.clock.advance(300);
        // A case with an empty body, such as ReadParams outside GetParameters, must send nothing
        // and leave no timer armed.
        if (c.body.isEmpty()) {
            EXPECT_TRUE(rig.port.sentFrames.isEmpty());
            EXPECT_TRUE(rig.enabledSteps().isEmpty());
            continue;
        }
        EXPECT_EQ(rig.sent(), QStringList({c.body}));
        EXPECT_EQ(rig.ctx().OperationStep, c.step);
        EXPECT_EQ(rig.ctx().AwaitingAck, c.awaitAck.value_or(true));
        // The row's own lines come first; the command's line is the last.
        ASSERT_FALSE(rig.log.lines.isEmpty());
        // Without a log line of its own, a case expects the generic " Sending: " line followed by
        // the body.
        EXPECT_TRUE(rig.log.lines.last().endsWith(c.logLine.isEmpty() ? sending + c.body
                                                                       : c.logLine))
            << rig.log.lines.last().toStdString();
        // Only the reading loop keeps running.
        EXPECT_EQ(rig.enabledSteps(), row->repeats ? QStringList({row->name}) : QStringList());
    }
}

// The three values map to step groups as the expectations show: the first to search, select and
// verify steps, the second to the reading steps, the third to the writing steps, on both buses.
TEST(LinkStepTimers, TimeoutsOfTheSettingsSetTheIntervals)
{
    SequencerRig rig;
    rig.seq.setTimeouts(250, 225, 210);
    EXPECT_EQ(rig.seq.stepInterval(Bus::Hlm, HlmStep::Search), 250);
    EXPECT_EQ(rig.seq.stepInterval(Bus::Hlm, HlmStep::VerifyWrite), 250);
    EXPECT_EQ(rig.seq.stepInterval(Bus::Hlm, HlmStep::SelectWriteSubPage), 250);
    EXPECT_EQ(rig.seq.stepInterval(Bus::Hlm, HlmStep::ReadMemory), 225);
    EXPECT_EQ(rig.seq.stepInterval(Bus::Hlm, HlmStep::WriteWord), 210);
    EXPECT_EQ(rig.seq.stepInterval(Bus::Mbus, MbusStep::CardCount), 250);
    EXPECT_EQ(rig.seq.stepInterval(Bus::Mbus, MbusStep::ReadSlots), 225);
    EXPECT_EQ(rig.seq.stepInterval(Bus::Mbus, MbusStep::Write), 210);
}

// The row's own line is logged first and the send line second, so exactly two lines appear for
// Version.
TEST(LinkStepTimers, TheRowLogsItsLinesBeforeTheCommand)
{
    SequencerRig rig;
    rig.seq.advance(StepOutcome::next(HlmStep::Version));
    rig.clock.advance(300);
    ASSERT_EQ(rig.log.lines.size(), 2);
    EXPECT_EQ(rig.log.lines[0], "> Requesting software version");
    EXPECT_EQ(rig.sent(), QStringList({"512345C0"}));
}

// On HLM:BUS the init frame 580B goes out and an acknowledgement is awaited. The same call on
// M:BUS sends the reader search frame instead and moves the step to MbusStep::Search.
TEST(LinkSequencer, initHlmBus)
{
    SequencerRig hlm;
    hlm.seq.initHlmBus(HlmStep::InitForSearch);
    EXPECT_TRUE(hlm.ctx().AwaitingAck);
    EXPECT_EQ(hlm.sent(), QStringList({"580B"}));
    EXPECT_EQ(hlm.log.lines.first(), "> Initializing HLM:BUS...");

    // The M:BUS needs no initialisation: the reader search goes out at once.
    SequencerRig mbus(Bus::Mbus);
    mbus.seq.initHlmBus(HlmStep::InitForSearch);
    EXPECT_EQ(mbus.sent(), QStringList({"FFFFFF0000000400000B020103080000FE0000000000"}));
    EXPECT_EQ(mbus.ctx().OperationStep, MbusStep::Search);
    EXPECT_TRUE(mbus.ctx().AwaitingAck);
    EXPECT_EQ(mbus.log.lines.first(), "> Initializing M:BUS...");
}

// Each tick that sent a frame is answered with X0. Eight ticks yield only four sends, the first
// one and three retries, after which RetryCount rests at 3 and no timer is left.
TEST(LinkSequencer, RefusedPageSelectIsSentFourTimesInAll)
{
    SequencerRig rig;
    rig.ctx().ActiveOperation = Operation::ReadCards;
    rig.ctx().MemPage = 0x811;
    rig.seq.advance(StepOutcome::next(HlmStep::SelectPage));
    for (int tick = 0; tick < 8; ++tick) {
        const auto before = rig.port.sentFrames.size();
        rig.clock.advance(300);
        if (rig.port.sentFrames.size() > before)
            rig.reply("X0");
    }
    EXPECT_EQ(rig.sent(), QStringList(4, "81112345"));
    EXPECT_EQ(rig.count("> Response to SelMemAccess Failed!"), 4);
    EXPECT_EQ(rig.ctx().OperationStep, HlmStep::SelectPage);
    EXPECT_EQ(rig.ctx().RetryCount, 3);
    EXPECT_FALSE(rig.seq.isOperationRunning()); // stalled

    // An acknowledged select starts the count again.
    rig.ctx().RetryCount = 2;
    rig.seq.advance(StepOutcome::next(HlmStep::SelectPage));
    rig.clock.advance(300);
    rig.reply("X1");
    EXPECT_EQ(rig.ctx().RetryCount, 0);
}

// Refusals are answered only while the step is not a reset. Four identical write frames go out,
// then the bus's reset frame, and WriteConfirmed ends false.
TEST(LinkSequencer, RefusedWriteIsRepeatedThreeTimesThenTheReaderIsReset)
{
    for (const Bus bus : {Bus::Hlm, Bus::Mbus}) {
        SCOPED_TRACE(bus == Bus::Hlm ? "HLM:BUS" : "M:BUS");
        SequencerRig rig(bus);
        rig.ctx().ActiveOperation = Operation::WriteCard;
        rig.ctx().MemLoc = bus == Bus::Hlm ? 0x8200 : 0x100;
        rig.ctx().WritePart1 = bus == Bus::Hlm ? "41FF" : "41FFFF123456FFFF";
        rig.seq.advance(StepOutcome::next(bus == Bus::Hlm ? StepValue(HlmStep::WriteWord) : MbusStep::Write));
        for (int tick = 0; tick < 10; ++tick) {
            const auto before = rig.port.sentFrames.size();
            rig.clock.advance(300);
            if (rig.port.sentFrames.size() > before && rig.ctx().OperationStep != HlmStep::Reset &&
                rig.ctx().OperationStep != MbusStep::Reset)
                rig.reply(bus == Bus::Hlm ? "X0" : "NAK");
        }
        const QStringList sent = rig.sent();
        ASSERT_EQ(sent.size(), 5);
        EXPECT_EQ(sent.mid(0, 4), QStringList(4, sent.first()));
        EXPECT_EQ(sent.last(), bus == Bus::Hlm ? "5100" : "FFFFFF012345020000010000");
        EXPECT_FALSE(rig.ctx().WriteConfirmed);
    }
}

// The reply clock starts when the command is sent at 300 ms. At 4999 ms more nothing is logged, at
// 5000 ms one timeout line appears, and a further 20 s adds none: the timeout is reported once,
// without a resend or a step change.
TEST(LinkReplyClock, ReportsAMissingReplyOnceAfterFiveSeconds)
{
    SequencerRig rig;
    QStringList data;
    rig.collect(ReplyAction::Version, data);
    rig.seq.advance(StepOutcome::next(HlmStep::Version));
    rig.clock.advance(300); // sent; the reply clock runs from here
    rig.clock.advance(4999);
    EXPECT_EQ(rig.count(timeoutLine()), 0);
    rig.clock.advance(1);
    EXPECT_EQ(rig.count(timeoutLine()), 1);
    rig.clock.advance(20000);
    EXPECT_EQ(rig.count(timeoutLine()), 1);
    EXPECT_EQ(rig.ctx().OperationStep, HlmStep::Version); // without an operation to end, it stays
    EXPECT_EQ(rig.port.sentFrames.size(), 1); // and nothing is repeated

    // Even after the timeout the reply is routed: "X0180X205" reaches the Version collector as
    // "0180X205".
    rig.reply("X0180X205"); // a late reply is still handled
    EXPECT_EQ(data, QStringList({"0180X205"}));
}

// The reply comes 4000 ms after the send, before the 5000 ms limit, and stops the clock for good.
TEST(LinkReplyClock, AReplyStopsTheClock)
{
    SequencerRig rig;
    rig.seq.advance(StepOutcome::next(HlmStep::Version));
    rig.clock.advance(300 + 4000);
    rig.reply("X0180X205");
    rig.clock.advance(10000);
    EXPECT_EQ(rig.count(timeoutLine()), 0);
}

// A reset sent by its step is not treated as a request awaiting an answer: no in-flight request,
// no reply clock and no running operation afterwards.
TEST(LinkReplyClock, NoTimeoutAfterAReset)
{
    SequencerRig rig;
    rig.seq.advance(StepOutcome::next(HlmStep::Reset));
    rig.clock.advance(300);
    EXPECT_EQ(rig.sent(), QStringList({"5100"}));
    EXPECT_EQ(rig.log.lines.first(), "> Reset device");
    EXPECT_FALSE(rig.seq.isRequestInFlight());
    rig.clock.advance(5000);
    EXPECT_EQ(rig.count(timeoutLine()), 0);
    EXPECT_FALSE(rig.seq.isReplyClockRunning());
    EXPECT_FALSE(rig.seq.isOperationRunning());

    // The same frame sent as a command that is answered is awaited.
    rig.seq.sendFrame(shortFrame(0x5100));
    rig.clock.advance(5000);
    EXPECT_EQ(rig.count(timeoutLine()), 1);
}

// Two ticks of 300 ms send one read; the second tick finds the reply still outstanding. The abort
// sets the flag and disables the step timers at once.
TEST(LinkSequencer, AbortStopsTheReadBeforeTheNextSelectButRepliesAreStillHandled)
{
    SequencerRig rig;
    QStringList data;
    rig.collect(ReplyAction::MemoryRead, data);
    rig.ctx().ActiveOperation = Operation::ReadCards;
    rig.ctx().MemLoc = 0x8402;
    rig.seq.advance(StepOutcome::next(HlmStep::ReadMemory));
    rig.clock.advance(600); // one read requested, the next waits for its reply

    rig.seq.requestAbort();
    EXPECT_TRUE(rig.ctx().AbortRequested);
    EXPECT_TRUE(rig.enabledSteps().isEmpty());

    // A reply arriving after the abort is still passed to the plan.
    rig.reply("XFF123456");
    EXPECT_EQ(data, QStringList({"FF123456"}));

    // Page select acknowledged or refused: nothing follows after the abort.
    rig.ctx().OperationStep = HlmStep::SelectPage;
    rig.ctx().AwaitingAck = true;
    rig.reply("X1");
    rig.ctx().AwaitingAck = true;
    rig.reply("X0");
    EXPECT_TRUE(rig.enabledSteps().isEmpty());
    // Three seconds later still only the first read frame has gone out: neither an accepted nor a
    // refused select schedules anything after an abort.
    rig.clock.advance(3000);
    EXPECT_EQ(rig.port.sentFrames.size(), 1);
}

// The count reply returns SelectPage either entered at once or entered only when its command is
// sent; both arm the SelectPage timer. A stray X1 fed before that timer fires shows the
// difference.
TEST(LinkSequencer, ANextStepEnteredAtOnceTakesTheLinesBeforeItsCommand)
{
    struct Case {
        const char* what;
        StepOutcome outcome;
        StepValue stepAfterCount;
        QStringList linesAfterStray;
    };
    const Case cases[] = {
        {"entered at once", StepOutcome::nextEnteredAtOnce(HlmStep::SelectPage, true), HlmStep::SelectPage,
         {"> Response to SelMemAccess OK!", "> Preparing to read VEK cards..."}},
        // The count step keeps the line: its plan sees a second count.
        {"entered when sent", StepOutcome::next(HlmStep::SelectPage), HlmStep::CardCount, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SequencerRig rig;
        int counts = 0;
        rig.plan.outcome = [&](ReplyAction action, const QString&) {
            if (action != ReplyAction::CardCount)
                return StepOutcome::stay();
            ++counts;
            return c.outcome;
        };
        rig.ctx().ActiveOperation = Operation::ReadCards;
        rig.ctx().OperationStep = HlmStep::CardCount;
        rig.reply("X00C80005");
        EXPECT_EQ(rig.ctx().OperationStep, c.stepAfterCount);
        EXPECT_EQ(rig.enabledSteps(), QStringList({"SelectPage"}));
        rig.log.lines.clear();
        rig.reply("X1"); // before the select has gone
        EXPECT_EQ(rig.log.lines, c.linesAfterStray);
        // Entered at once, the stray X1 is taken as the select's acknowledgement; otherwise the
        // step is still CardCount and the plan's outcome hook sees a second count.
        EXPECT_EQ(counts, c.stepAfterCount == HlmStep::CardCount ? 2 : 1);
    }
}

// mayStartOperation refuses both while a step timer is due and while its reply is awaited. Each
// refusal logs OperationStillRunningLine, giving two; after the reply it allows a start and logs
// nothing more.
TEST(LinkSequencer, ASecondOperationIsRefusedWhileOneRuns)
{
    SequencerRig rig;
    EXPECT_TRUE(rig.seq.mayStartOperation());
    rig.seq.advance(StepOutcome::next(HlmStep::Version));
    EXPECT_FALSE(rig.seq.mayStartOperation()); // a step is due
    rig.clock.advance(300);
    EXPECT_FALSE(rig.seq.mayStartOperation()); // its reply is awaited
    EXPECT_EQ(rig.count(OperationStillRunningLine), 2);
    rig.reply("X0180X205");
    EXPECT_TRUE(rig.seq.mayStartOperation());
    EXPECT_EQ(rig.count(OperationStillRunningLine), 2);
}

// The first search answer opens a question from inside the plan. The two lines fed while it is
// open are held, not handled re-entrantly, and they are handled in order once the answer is
// logged.
TEST(LinkSequencer, LinesArrivingDuringAQuestionAreHandledAfterTheAnswer)
{
    SequencerRig rig;
    rig.ctx().OperationStep = HlmStep::Search; // search answers
    rig.plan.reply = [&](ReplyAction, const QString& body) {
        rig.seq.log("> got " + body);
        if (body != "5123451")
            return;
        const bool add =
            rig.questions.warningOkCancel("New reader found. Do you want to add it in VEK data table?");
        // 74565 is the rig's reader serial in decimal; an empty string stands for a declined
        // addition.
        rig.ctx().LastFoundSerial = add ? "74565" : "";
        rig.seq.log("> answered");
    };
    rig.questions.script = {true};
    rig.questions.onAsked = [&](const ScriptedQuestions::Asked&) {
        rig.reply("X5ABCDE1"); // arrives while the box is open
        rig.reply("X5000011");
        EXPECT_EQ(rig.seq.dispatcher().heldLineCount(), 2);
        EXPECT_TRUE(rig.seq.isOperationRunning());
    };
    rig.reply("X5123451");
    EXPECT_EQ(rig.log.lines,
              QStringList({"> got 5123451", "> answered", "> got 5ABCDE1", "> got 5000011"}));
    EXPECT_EQ(rig.seq.dispatcher().heldLineCount(), 0);
    EXPECT_FALSE(rig.seq.isOperationRunning());
}

// For each way of losing the port after a read was sent, five seconds pass. Exactly one error line
// naming the port is expected, no timer left, no timeout line and no further frame.
TEST(LinkSequencer, LosingThePortStopsTheOperationAndSaysSoOnce)
{
    struct Case {
        const char* what;
        std::function<void(FakeSerialPort&)> lose;
        QString line;
    };
    const Case cases[] = {
        {"device unplugged", [](FakeSerialPort& p) { p.loseDevice(); },
         "> [ERROR] Port ttyUSB0 is no longer available, operation stopped!"},
        {"port closed", [](FakeSerialPort& p) { p.close(); },
         "> [ERROR] Port ttyUSB0 is not open, operation stopped!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SequencerRig rig;
        rig.ctx().ActiveOperation = Operation::ReadCards;
        rig.ctx().MemLoc = 0x8402;
        rig.seq.advance(StepOutcome::next(HlmStep::ReadMemory));
        rig.clock.advance(300);
        ASSERT_EQ(rig.port.sentFrames.size(), 1);

        c.lose(rig.port);
        rig.clock.advance(5000);
        EXPECT_EQ(rig.count(c.line), 1);
        EXPECT_TRUE(rig.clock.enabledTimers().isEmpty());
        EXPECT_EQ(rig.count(timeoutLine()), 0);
        EXPECT_EQ(rig.port.sentFrames.size(), 1);

        // A next attempt on the dead port stops again, without a new line.
        const auto linesBefore = rig.log.lines.size();
        rig.seq.advance(StepOutcome::next(HlmStep::ReadMemory));
        rig.clock.advance(3000);
        EXPECT_EQ(rig.log.lines.size(), linesBefore);
        EXPECT_TRUE(rig.clock.enabledTimers().isEmpty());
    }
}

TEST(LinkSequencer, ReadChainAgainstAScriptedPeer)
{
    // The peer refuses the first page select and acknowledges everything else;
    // its answers come after the sending step has finished.
    SequencerRig rig;
    int selects = 0;
    // Replies are queued with feedLater and delivered only by deliverQueued, which runUntil calls
    // between clock steps, so each answer arrives after the send has finished. 81012345 is MemPage
    // 0x810 followed by the serial 12345.
    rig.port.onSent = [&](const QByteArray& frame) {
        const QString body = trimControl(QString::fromLatin1(frame));
        if (body == "81012345")
            rig.port.feedLater(wireLine(++selects == 1 ? "X0" : "X1"));
        else if (body == "8110")
            rig.port.feedLater(wireLine("X1"));
        else
            rig.port.feedLater(wireLine("XFF123456"));
    };
    int reads = 0;
    int requests = 0;
    rig.plan.reply = [&](ReplyAction action, const QString&) {
        if (action == ReplyAction::MemoryRead)
            ++reads;
    };
    // Each ReadSent moves MemLoc on by 8 and the third ends the reads: 0x8402, then 0x840A, then
    // 0x8412, which are the last three bodies expected.
    rig.plan.outcome = [&](ReplyAction action, const QString&) {
        if (action != ReplyAction::ReadSent)
            return StepOutcome::stay();
        rig.ctx().MemLoc += 8;
        return ++requests == 3 ? StepOutcome::lastSent() : StepOutcome::stay();
    };
    rig.ctx().ActiveOperation = Operation::ReadCards;
    rig.ctx().MemPage = 0x810;
    rig.ctx().MemSubPage = 0x8110;
    rig.ctx().SubPageSelect = true;
    rig.ctx().MemLoc = 0x8402;
    rig.seq.advance(StepOutcome::next(HlmStep::SelectPage));

    // Runs virtual time for up to 10 s until three reads were handled and the operation has ended.
    // The refused first select is sent again before the sub-page select follows.
    ASSERT_TRUE(rig.clock.runUntil([&] { return reads == 3 && !rig.seq.isOperationRunning(); },
                                   10'000, [&] { rig.port.deliverQueued(); }));
    EXPECT_EQ(rig.sent(),
              QStringList({"81012345", "81012345", "8110", "8402", "840A", "8412"}));
    EXPECT_EQ(rig.count("> Response to SelMemAccess Failed!"), 1);
    EXPECT_EQ(rig.count("> Response to SelSubPage OK!"), 1);
    EXPECT_EQ(rig.count(timeoutLine()), 0);
}

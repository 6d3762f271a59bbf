// Reads over a bus whose replies come late or get lost: every read either
// holds exactly the slots it asked for, or fails and stores nothing.
#include "CoreLinkRig.h"

#include "link/OperationSequencer.h"

namespace {

// Number of seeded slots. The checks also look at slot UsedSlots + 1 to show that nothing is
// filled past the last one, and the interval test expects UsedSlots - 2 gaps.
constexpr int UsedSlots = 40;

// Picks which of the link's three read operations a case runs. start() launches it and
// expectEverySlot() checks it.
enum class Read { Cards, Functions, Params };

// One row of the fault table. It holds the bus, the read, the pacing flag passed as the last
// LinkTimeOuts value, the faults injected once the reader is connected, and whether the read must
// finish.
struct Case {
    const char* what;
    BusKind bus;
    Read read;
    bool replyPaced;
    FaultConfig faults;
    // True means the read must end with finished == 1 and every slot filled. False means it must
    // stop on a single timeout and store nothing.
    bool completes;
};

// Card 100000 + ID with function 4 + (ID mod 16) in slots 1 to 40.
CoreLinkRig& seeded(CoreLinkRig& rig)
{
    // For example, id 17 gives function byte 0x41 and card 100017, and id 16 gives 0x40 and card
    // 100016.
    for (int id = 1; id <= UsedSlots; ++id)
        rig.reader(Serial).setSlot(id, quint8(0x40 + id % 16), quint32(100000 + id));
    // Returning the rig lets calls chain, as in seeded(rig).connectReader(Serial).
    return rig;
}

// Returns what the link returns, so a refused start fails the ASSERT_TRUE in the test.
bool start(CoreLinkRig& rig, Read read)
{
    switch (read) {
    case Read::Cards:
        return rig.link->readAllCards();
    case Read::Functions:
        return rig.link->readAllFunctions();
    case Read::Params:
        return rig.link->getParameters();
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

void expectEverySlot(CoreLinkRig& rig, Read read)
{
    switch (read) {
    case Read::Cards:
        // Slot UsedSlots + 1 must read empty, and ReceivedList must hold exactly UsedSlots
        // entries, so a late reply stored twice or in a wrong slot shows up here.
        EXPECT_EQ(rig.filledReadRows(), UsedSlots);
        for (int id = 1; id <= UsedSlots + 1; ++id)
            EXPECT_EQ(rig.cardNoRead(id), id <= UsedSlots ? QString::number(100000 + id) : "") << id;
        EXPECT_EQ(rig.link->operationContext().ReceivedList.size(), UsedSlots);
        break;
    case Read::Functions:
        for (int id = 1; id <= UsedSlots; ++id)
            EXPECT_EQ(rig.cardField(id, CardField::FuncVEK), QStringLiteral("4%1").arg(id % 16, 0, 16).toUpper())
                << id;
        break;
    case Read::Params:
        // Parameters have no per-slot column, so only the log line is checked.
        EXPECT_TRUE(rig.log.lines.filter("> Received parameters").size() >= 1);
        break;
    }
}

} // namespace

TEST(LinkReadFaults, LateRepliesKeepTheirSlotsAndLostOnesFailTheRead)
{
    const FaultConfig late{.delayEvery = 9, .delayEveryMs = 250};
    // This is the delay used by the case named "nearly timed out": longer than late's, yet the
    // read must still complete.
    const FaultConfig lateAndSlow{.delayEvery = 4, .delayEveryMs = 4900};
    const FaultConfig lost{.dropEvery = 13};
    using enum BusKind;
    const Case cases[] = {
        {"cards, late", Hlm, Read::Cards, false, late, true},
        {"cards, late, paced", Hlm, Read::Cards, true, late, true},
        {"cards, nearly timed out", Hlm, Read::Cards, true, lateAndSlow, true},
        {"cards, lost", Hlm, Read::Cards, false, lost, false},
        {"cards, lost, paced", Hlm, Read::Cards, true, lost, false},
        {"functions, late", Hlm, Read::Functions, false, late, true},
        {"functions, lost", Hlm, Read::Functions, true, lost, false},
        {"parameters, late", Hlm, Read::Params, false, {.delayEvery = 3, .delayEveryMs = 250}, true},
        {"parameters, lost", Hlm, Read::Params, false, {.dropEvery = 8}, false},
        {"M:BUS cards, late", Mbus, Read::Cards, false, {.delayEvery = 3, .delayEveryMs = 250}, true},
        {"M:BUS cards, late, paced", Mbus, Read::Cards, true, {.delayEvery = 3, .delayEveryMs = 250}, true},
        {"M:BUS cards, lost", Mbus, Read::Cards, false, {.dropEvery = 9}, false},
        {"M:BUS cards, lost, paced", Mbus, Read::Cards, true, {.dropEvery = 9}, false},
        {"M:BUS parameters, late", Mbus, Read::Params, true, {.delayEvery = 2, .delayEveryMs = 250}, true},
        {"M:BUS parameters, lost", Mbus, Read::Params, false, {.dropEvery = 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh rig, so faults, log and counters never carry over from the
        // previous case.
        CoreLinkRig rig(simConfigFor(c.bus, {{Serial, 2000, 0x205}}));
        // The 200 here is the least pause between reads: the interval test below expects exactly
        // 200 ms between reads when not reply-paced.
        rig.env->timeOutsValue = LinkTimeOuts{200, 200, 200, c.replyPaced};
        seeded(rig);
        rig.connectReader(Serial);
        // Faults are set only after connectReader, so the connect exchange runs clean and only the
        // read meets them.
        rig.sim.setFaults(c.faults);
        ASSERT_TRUE(start(rig, c.read));
        ASSERT_TRUE(rig.runUntilEnded());
        // Runs the clock 10 s past the end so that delayed replies still arrive; every check below
        // is made after them.
        rig.settle(10'000); // late lines after the end change nothing
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

        if (c.completes) {
            EXPECT_EQ(rig.finished, 1);
            EXPECT_TRUE(rig.stalled.isEmpty());
            EXPECT_EQ(rig.log.lines.count(">> Request timed out!"), 0);
            expectEverySlot(rig, c.read);
        } else {
            // A failed read must report exactly one timeout, leave the read column and slot 1's
            // function empty, and leave the sequencer at StepFinished.
            EXPECT_EQ(rig.finished, 0);
            EXPECT_EQ(rig.stalled, QStringList({">> Request timed out!"}));
            EXPECT_EQ(rig.filledReadRows(), 0);
            EXPECT_EQ(rig.cardField(1, CardField::FuncVEK), "");
            EXPECT_EQ(rig.link->operationContext().OperationStep, StepFinished);
        }
        // Checked in both outcomes. value(..., false) treats an operation never reported as not
        // running.
        EXPECT_FALSE(rig.running.value(Operation::ReadCards, false));
        EXPECT_FALSE(rig.running.value(Operation::ReadFunctions, false));
        EXPECT_FALSE(rig.link->isOperationRunning());
    }
}

TEST(LinkReadFaults, TheReadIntervalIsTheLeastPauseAndPacingGoesAtBusSpeed)
{
    for (const bool paced : {false, true}) {
        SCOPED_TRACE(paced ? "reply-paced" : "interval-paced");
        SimConfig config = simConfigFor(BusKind::Hlm, {{Serial, 2000, 0x205}});
        // With line timing, time on the wire shows in sentAtMs, which the paced bounds below rely
        // on.
        config.lineTiming = true;
        CoreLinkRig rig(config);
        rig.env->timeOutsValue = LinkTimeOuts{200, 200, 200, paced};
        seeded(rig);
        rig.connectReader(Serial);
        ASSERT_TRUE(rig.link->readAllCards());
        ASSERT_TRUE(rig.runUntilEnded());
        ASSERT_EQ(rig.finished, 1);

        QList<qint64> gaps;
        // Only back-to-back "84" lines count, so a gap is the pause between two successive reads
        // with nothing sent between them.
        for (qsizetype i = 1; i < rig.sent.size(); ++i)
            if (rig.sent[i].startsWith("84") && rig.sent[i - 1].startsWith("84"))
                gaps << rig.sentAtMs[i] - rig.sentAtMs[i - 1];
        // Forty reads split over two pages of n1 and n2 give (n1 - 1) + (n2 - 1) = 38 adjacent
        // pairs, whatever the split.
        ASSERT_EQ(gaps.size(), UsedSlots - 2); // two pages
        for (const qint64 gap : gaps) {
            if (paced) {
                // A read and its reply on the wire at 9600 baud: about 17 ms.
                EXPECT_GT(gap, 10);
                EXPECT_LT(gap, 25);
            } else {
                // Without reply pacing, each pause equals the 200 ms interval set in LinkTimeOuts.
                EXPECT_EQ(gap, 200);
            }
        }
    }
}

TEST(LinkReadFaults, APortThatGoesAwayStopsTheReadShowsTheReaderOfflineAndSaysHowToGoOn)
{
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{Serial, 2000, 0x205}}));
    seeded(rig).connectReader(Serial);
    // The reader is marked online first, so the switch to offline below is caused by the lost
    // port.
    setFieldValue(rig.ws.readers(), ReaderField::Status, kStatusOnline);
    QStringList notices;
    QObject::connect(rig.link.get(), &LinkOperations::portLost, [&](const QString& notice) { notices << notice; });
    ASSERT_TRUE(rig.link->readAllCards());
    // Lets the read get under way before the device disappears.
    rig.settle(1'000);
    rig.workingPort->loseDevice();
    // The run must end within 5 s rather than hang on the gone port; finished stays 0.
    ASSERT_TRUE(rig.runUntilEnded(5'000));
    EXPECT_EQ(rig.finished, 0);
    EXPECT_EQ(rig.ws.readers().asText(ReaderField::Status), kStatusOffline);
    EXPECT_FALSE(rig.workingPort->isOpen());
    // Exactly one notice, naming the port and the two menu items for going on.
    EXPECT_EQ(notices, QStringList{"Port ttyUSB0 is no longer available: connect the interface again, "
                                   "then \"Scan Port\" or \"Check VEK status\"."});
}

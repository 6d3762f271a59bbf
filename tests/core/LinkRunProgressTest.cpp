// The progress of long runs as the link operations report it: slots done of
// the run's total, the time since the run started and the time left at its
// pace, through "Read All Cards" and "Update cards" on the simulated bus and
// the virtual clock; and how an update run cut short ends.
#include "WriteRig.h"

namespace {

// The reports' slot counts, e.g. "0/0 0/40 1/40".
QString doneOfTotal(const QList<RunProgressReport>& reports)
{
    QStringList parts;
    for (const RunProgressReport& r : reports)
        parts << QStringLiteral("%1/%2").arg(r.done).arg(r.total);
    return parts.join(' ');
}

QString expectedSlots(int total, int step)
{
    QStringList parts{"0/0"};
    for (int done = 0; done <= total; done += step)
        parts << QStringLiteral("%1/%2").arg(done).arg(total);
    return parts.join(' ');
}

} // namespace

TEST(LinkRunProgress, ReadAllCardsCountsEverySlotAndEstimatesTheTimeLeft)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        CoreLinkRig rig(simConfigFor(bus, {{Serial, 2000, 0x205}}));
        for (int id = 1; id <= 40; ++id)
            rig.reader(Serial).setSlot(id, 0x41, quint32(100000 + id));
        rig.connectReader(Serial);
        ASSERT_TRUE(rig.link->readAllCards());
        ASSERT_TRUE(rig.runUntilEnded());
        ASSERT_EQ(rig.finished, 1);

        // The run starts before the count is known, and counts slot by slot.
        EXPECT_EQ(doneOfTotal(rig.runReports), expectedSlots(40, 1));
        const QList<RunProgressReport>& r = rig.runReports;
        EXPECT_EQ(r.first().operation, Operation::ReadCards);
        EXPECT_EQ(r.first().elapsedMs, 0);
        EXPECT_FALSE(r.first().leftMs);
        for (int i = 1; i < r.size(); ++i)
            EXPECT_GE(r[i].elapsedMs, r[i - 1].elapsedMs);
        EXPECT_EQ(r.last().leftMs, 0);
        EXPECT_GT(r.last().elapsedMs, 0);

        // At a steady pace, the estimate half-way is near the time the rest took.
        const auto half = std::find_if(r.begin(), r.end(), [](const RunProgressReport& x) { return x.done == 20; });
        ASSERT_NE(half, r.end());
        ASSERT_TRUE(half->leftMs);
        const qint64 actualLeft = r.last().elapsedMs - half->elapsedMs;
        EXPECT_NEAR(double(*half->leftMs), double(actualLeft), 0.3 * double(actualLeft));

        EXPECT_EQ(rig.runEnds, 1);
        EXPECT_FALSE(rig.link->runProgress().isRunning());
    }
}

TEST(LinkRunProgress, UpdateCardsCountsEverySlotOfTheRunSkippedOnesToo)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        WriteRig rig(bus);
        for (int id : {1, 2, 3, 10, 20})
            rig.mark(id, 1000 + id);
        rig.mark(6, 16777215); // no card can have it: skipped
        ASSERT_TRUE(rig.link->updateCards());
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

        const QList<RunProgressReport>& r = rig.runReports;
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r.first().operation, Operation::UpdateCards);
        EXPECT_EQ(r.first().done, 0);
        EXPECT_EQ(r.last().done, 6);
        for (int i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].total, 6) << i;
            if (i > 0) {
                EXPECT_GT(r[i].done, r[i - 1].done) << i;
            }
        }
        EXPECT_EQ(rig.runEnds, 1);
        // An M:BUS run fills its bar slot by slot, whatever the frames hold.
        if (bus == BusKind::Mbus) {
            EXPECT_EQ(rig.progressMax, 6);
        }
    }
}

// Cut short by the operator or by a reply that never came, a run does not
// say it finished: its outcome is what it left undone.
TEST(LinkRunProgress, AnUpdateRunCutShortEndsWithWhatItLeftUndone)
{
    enum class Cut { Abort, LostReply };
    for (Cut cut : {Cut::Abort, Cut::LostReply}) {
        for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
            SCOPED_TRACE(busName(bus));
            SCOPED_TRACE(cut == Cut::Abort ? "abort" : "lost reply");
            WriteRig rig(bus);
            QList<LinkNotice> notices;
            QObject::connect(rig.link.get(), &LinkOperations::operationNotice,
                             [&notices](Operation operation, qint64 serial, const QString& result) {
                                 notices << LinkNotice{operation, serial, result};
                             });
            for (int id : {1, 2, 3, 4, 5, 10, 20})
                rig.mark(id, 1000 + id);
            ASSERT_TRUE(rig.link->updateCards());
            // While the first write is on the bus.
            ASSERT_TRUE(rig.runUntil(
                [&] { return !rig.sentLike(bus == BusKind::Hlm ? "8200" : "FFFFFF012345080000").isEmpty(); }));
            if (cut == Cut::Abort) {
                EXPECT_FALSE(rig.link->updateCards());
            } else {
                FaultConfig faults;
                faults.silentAfter = 0;
                rig.sim.setFaults(faults);
            }
            ASSERT_TRUE(rig.runUntilEnded());
            SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

            EXPECT_FALSE(rig.log.has(">> Cards updating finished!"));
            const QString incomplete = rig.log.lines.filter("> ERROR: Cards updating incomplete").value(0);
            ASSERT_FALSE(incomplete.isEmpty());
            if (cut == Cut::Abort) {
                EXPECT_EQ(rig.log.lines.indexOf(">> Cards updating aborted!") + 1, rig.log.lines.indexOf(incomplete));
            } else {
                EXPECT_EQ(rig.log.lines.indexOf("> ERROR: Cards updating stopped!") + 1,
                          rig.log.lines.indexOf(incomplete));
            }
            EXPECT_EQ(rig.finished, 0);
            ASSERT_EQ(notices.size(), 1);
            EXPECT_EQ(notices[0], (LinkNotice{Operation::UpdateCards, Serial, incomplete}));
            EXPECT_EQ(rig.runEnds, 1);
        }
    }
}

#include "SimHarness.h"

#include "common/VirtualClock.h"
#include "sim/WireTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Every reply line as it arrives, with the virtual time of its arrival.
struct Arrival {
    qint64 atMs;
    QByteArray line;
};

class TimedHarness : public SimHarness {
public:
    TimedHarness(const SimConfig& config, VirtualClock& clock) : SimHarness(config, &clock)
    {
        sim.onReply = [this, &clock](const QByteArray& bytes) {
            received += bytes;
            arrivals.append({clock.nowMs(), bytes});
        };
    }
    QList<Arrival> arrivals;
};

// The reply lines of `bodies` sent one after another to a simulator without
// any timing, each list holding the lines of one command.
QList<QList<QByteArray>> untimedReplies(const SimConfig& config, const QList<QByteArray>& bodies)
{
    SimConfig plain = config;
    plain.lineTiming = false;
    plain.replyDelayMs = 0;
    plain.faults = {};
    SimHarness h(plain);
    QList<QList<QByteArray>> replies;
    for (const QByteArray& body : bodies) {
        QList<QByteArray> lines;
        for (QByteArray rest = h.raw(frame(body)); !rest.isEmpty();) {
            const qsizetype end = rest.indexOf('\x04') + 1;
            lines.append(rest.left(end));
            rest.remove(0, end);
        }
        replies.append(lines);
    }
    return replies;
}

TEST(simWireTime, BytesTakeTheirBitsAtTheBusBaudRate)
{
    const struct {
        BusKind bus;
        qsizetype bytes;
        double ms;
    } cases[] = {
        {BusKind::Hlm, 0, 0.0},
        {BusKind::Hlm, 1, 10.0 / 9.6},
        {BusKind::Hlm, 12, 12.5},
        {BusKind::Hlm, 96, 100.0},
        {BusKind::Mbus, 1, 11.0 / 28.8},
        {BusKind::Mbus, 36, 13.75},
        {BusKind::Mbus, 288, 110.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(wireTimeMs(c.bytes, c.bus), c.ms) << c.bytes << " bytes";
}

// Commands written at once: each reply waits for its command frame to arrive
// and for the reply before it to finish, then takes its own wire time; a
// reply delay adds to the command's time.
TEST(simLineTiming, RepliesTakeWireTimeInOrder)
{
    const struct {
        const char* name;
        SimConfig config;
        QList<QByteArray> commands;
        int delayMs;
    } cases[] = {
        {"hlm", hlmConfig({{1, 2000, 0x205}, {2, 2000, 0x205}}), {"580B", "5200", "512345C0"}, 0},
        {"hlm with delay", hlmConfig(), {"580B", "512345C0"}, 30},
        {"mbus", mbusConfig(), {"FFFFFF012345040000010D00", "FFFFFF0123450C000001C800"}, 0},
    };
    for (const auto& c : cases) {
        SimConfig config = c.config;
        config.lineTiming = true;
        config.replyDelayMs = c.delayMs;
        VirtualClock clock;
        TimedHarness h(config, clock);
        for (const QByteArray& body : c.commands)
            h.sim.feed(frame(body));
        EXPECT_TRUE(h.arrivals.isEmpty()) << c.name << ": a reply went out with its command";
        clock.runUntilIdle();

        QList<qint64> expectedMs;
        QByteArray expectedBytes;
        double wireFreeMs = 0;
        const QList<QList<QByteArray>> replies = untimedReplies(config, c.commands);
        for (qsizetype i = 0; i < c.commands.size(); ++i) {
            const double readyMs = wireTimeMs(frame(c.commands[i]).size(), config.bus) + c.delayMs;
            for (const QByteArray& line : replies[i]) {
                wireFreeMs = std::max(wireFreeMs, readyMs) + wireTimeMs(line.size(), config.bus);
                expectedMs.append(qint64(std::ceil(wireFreeMs)));
                expectedBytes += line;
            }
        }
        QList<qint64> arrivedMs;
        for (const Arrival& a : h.arrivals)
            arrivedMs.append(a.atMs);
        EXPECT_EQ(h.received, expectedBytes) << c.name;
        EXPECT_EQ(arrivedMs, expectedMs) << c.name;
    }
}

// Reader search with three readers: lines 1 to 4 are the acknowledgement and
// one line per reader; every interface search adds one line.
TEST(simFaults, EveryKthReplyLineIsLateAndTheNextQueueBehindIt)
{
    SimConfig config = hlmConfig({{1, 2000, 0x205}, {2, 2000, 0x205}, {3, 2000, 0x205}});
    config.faults.delayEvery = 3;
    config.faults.delayEveryMs = 250;
    VirtualClock clock;
    TimedHarness h(config, clock);

    h.sim.feed(frame("5200"));   // lines 1 to 4, the 3rd late
    h.sim.feed(frame("580B"));   // line 5
    clock.advance(250);
    h.sim.feed(frame("580B"));   // line 6, late
    h.sim.feed(frame("580B"));   // line 7
    clock.advance(250);
    h.sim.feed(frame("580B"));   // line 8
    clock.runUntilIdle();

    QList<qint64> arrivedMs;
    for (const Arrival& a : h.arrivals)
        arrivedMs.append(a.atMs);
    EXPECT_EQ(arrivedMs, (QList<qint64>{0, 0, 250, 250, 250, 500, 500, 500}));
    QByteArray expected;
    for (const QList<QByteArray>& lines :
         untimedReplies(config, {"5200", "580B", "580B", "580B", "580B"}))
        expected += lines.join();
    EXPECT_EQ(h.received, expected);
}

TEST(simFaults, ALineBothLostAndLateIsLost)
{
    SimConfig config = hlmConfig({{1, 2000, 0x205}, {2, 2000, 0x205}, {3, 2000, 0x205}});
    config.faults.dropEvery = 3;
    config.faults.delayEvery = 3;
    config.faults.delayEveryMs = 250;
    VirtualClock clock;
    TimedHarness h(config, clock);
    h.sim.feed(frame("5200"));
    // Lines 1, 2 and 4 at once; the 3rd never.
    EXPECT_EQ(h.arrivals.size(), 3);
    EXPECT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(h.arrivals.size(), 3);
}

} // namespace

/*
 * Checks where a card slot lives in reader memory: the HLM:BUS page, sub-page and read and write
 * locations, and the M:BUS address. It also checks the log lines of the calculation and what
 * happens to ids outside 1 to 4000. calcCardLocation and CalcMbusLocation take an optional log
 * pointer, while the single-slot variants take an optional id and a log and write an error line
 * whenever they give nothing.
 */
#include "support/QtPrinters.h"
#include "support/RecordingLog.h"

#include "link/MemoryMap.h"

#include <gtest/gtest.h>

// Thirty-two slots of 8 bytes share a page, so slot 32 reads at 0x8402 + 31*8 = 0x84FA and writes
// at 0x82F8. Slots 1 to 480 use pages 811 to 81F; from 481 on a sub-page counts up by one every 32
// slots, and the page runs from 810 again.
TEST(MemoryMap, SlotLocationsOnBothBuses)
{
    struct Case {
        int id;
        qint64 page, subPage, readLoc, writeLoc, mbusAddress;
    };
    const Case cases[] = {
        {1, 0x811, -1, 0x8402, 0x8200, 0x0100},
        {32, 0x811, -1, 0x84FA, 0x82F8, 0x01F8},
        {33, 0x812, -1, 0x8402, 0x8200, 0x0200},
        {480, 0x81F, -1, 0x84FA, 0x82F8, 0x0FF8},
        {481, 0x810, 0x8110, 0x8402, 0x8200, 0x1000}, // shares page 810 with the parameters
        {512, 0x810, 0x8110, 0x84FA, 0x82F8, 0x10F8},
        {513, 0x811, 0x8111, 0x8402, 0x8200, 0x1100},
        {993, 0x810, 0x8120, 0x8402, 0x8200, 0x2000},
        {2000, 0x81F, 0x813F, 0x847A, 0x8278, 0x3F78},
        {2017, 0x810, 0x8140, 0x8402, 0x8200, 0x4000},
        {4000, 0x81D, 0x817D, 0x84FA, 0x82F8, 0x7DF8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        RecordingLog log;
        const auto read = calcCardLocation(c.id, nullptr);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->page, c.page);
        EXPECT_EQ(read->subPage, c.subPage);
        EXPECT_EQ(read->loc, c.readLoc);

        const auto write = hlmSlotWriteLocation(c.id, log);
        ASSERT_TRUE(write);
        EXPECT_EQ(write->page, c.page);
        EXPECT_EQ(write->subPage, c.subPage);
        EXPECT_EQ(write->loc, c.writeLoc);

        // The M:BUS address is 0x100 plus 8 bytes for each earlier slot: slot 2000 gives 0x100 +
        // 1999*8 = 0x3F78.
        EXPECT_EQ(CalcMbusLocation(c.id, nullptr), c.mbusAddress);
        EXPECT_EQ(MbusSlotLocation(c.id, log), c.mbusAddress);
    }
}

// Each calculation is framed by bar lines. A missing sub-page is shown as FFFFFFFF, and the M:BUS
// address is shown without padding.
TEST(MemoryMap, LogsTheCalculation)
{
    RecordingLog log;
    calcCardLocation(1, &log);
    calcCardLocation(481, &log);
    CalcMbusLocation(1, &log);
    const QString bar = "===========================";
    EXPECT_EQ(log.lines, QStringList({bar, "Calculating locations:", "Page: 811", "SubPage FFFFFFFF",
                                      "CardLoc: 8402", bar,
                                      bar, "Calculating locations:", "Page: 810", "SubPage 8110",
                                      "CardLoc: 8402", bar,
                                      bar, "Calculating locations:", "CardLoc: 100", bar}));
}

// Out-of-range ids give no HLM:BUS location and leave the log empty, while the M:BUS formula still
// gives 0x100 + 4000*8 for id 4001.
TEST(MemoryMap, IdsOutsideTheSlotsGiveNoHlmLocation)
{
    for (int id : {0, 4001, -5}) {
        RecordingLog log;
        EXPECT_FALSE(calcCardLocation(id, &log)) << id;
        EXPECT_TRUE(log.lines.isEmpty()) << id;
    }
    // The M:BUS calculation itself has no range check.
    EXPECT_EQ(CalcMbusLocation(4001, nullptr), 0x7E00);
}

// A missing id is handled like one out of range, and each of the two calls logs one error line.
TEST(MemoryMap, SingleSlotLocationsNeedARowInsideTheSlots)
{
    for (std::optional<int> id : {std::optional<int>(), std::optional<int>(0),
                                  std::optional<int>(4001)}) {
        RecordingLog log;
        EXPECT_FALSE(hlmSlotWriteLocation(id, log));
        EXPECT_FALSE(MbusSlotLocation(id, log));
        EXPECT_EQ(log.lines, QStringList({"> ERROR calculating location!",
                                          "> ERROR calculating location!"}));
    }
}

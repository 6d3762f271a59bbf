/*
 * Exercises the reader state file. statefile::toText and fromText convert SimReader memory to text
 * and back, write and read do the same through a file, and BusSimulator::loadState merges a file
 * into the configured readers. After setStateFile, the simulator saves the file again after a
 * write. Each reader is a "[reader serial]" section with optional slots and version keys, followed
 * by address rows of hexadecimal bytes. Errors name the offending line or limit.
 */
#include "SimHarness.h"

#include "sim/StateFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(simStateFile, TextListsOnlyMemoryThatIsNotErased)
{
    SimReader reader({74565, 2000, 0x205});
    // Slots are 8 bytes each, with slot n starting at 0x100 + (n-1)*8, so slot 1 is at 0x0100. The
    // function byte 0x41 is followed by two FF bytes and then the card number 1193046 = 0x123456,
    // stored high byte first.
    reader.setSlot(1, 0x41, 1193046);
    const QString text = statefile::toText({reader});
    EXPECT_TRUE(text.contains("[reader 74565]\nslots = 2000\nversion = 205\n"));
    EXPECT_TRUE(text.contains("0100: 41 FF FF 12 34 56 FF FF FF FF FF FF FF FF FF FF\n"));
    // Rows that are all FF count as erased and are left out, so neither 0x0000 nor 0x0110 appears.
    EXPECT_FALSE(text.contains("0000:"));
    EXPECT_FALSE(text.contains("0110:"));
}

TEST(simStateFile, SaveAndLoadRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("state.txt");
    SimReader small({74565, 2000, 0x205});
    // Slot 2000 is the last slot of a small reader, and the card number is 0xFFFFFE. The write at
    // address 0 shows that memory below the slots also survives the round trip.
    small.setSlot(2000, 0x4F, 16777214);
    small.write(0, QByteArray::fromHex("0005060200289800"));
    SimReader large({1000, 4000, 0x20A});
    large.setSlot(4000, 0x40, 1);

    QString error;
    ASSERT_TRUE(statefile::write(path, {small, large}, &error)) << qPrintable(error);
    QList<SimReader> loaded;
    ASSERT_TRUE(statefile::read(path, &loaded, &error)) << qPrintable(error);
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].serial(), 74565u);
    EXPECT_EQ(loaded[0].memory(), small.memory());
    EXPECT_EQ(loaded[1].serial(), 1000u);
    EXPECT_EQ(loaded[1].slotCount(), 4000);
    EXPECT_EQ(loaded[1].version(), 0x20A);
    EXPECT_EQ(loaded[1].memory(), large.memory());
}

TEST(simStateFile, HandWrittenSeedIsAccepted)
{
    // The parser accepts comment lines, keys without spaces around "=", a lower-case version, a
    // three-digit address, bytes written with or without spaces, and blanks around the address and
    // data. slots defaults to 2000. lastUsedSlot is 2 because 0x0108 is slot 2.
    const QString seed = "# two cards\n"
                         "[reader 74565]\n"
                         "version=20a\n"
                         "100: 41FFFF123456FFFF\n"
                         "  0108 : 40 ff ff 00 00 01 ff ff  \n";
    QList<SimReader> readers;
    QString error;
    ASSERT_TRUE(statefile::fromText(seed, &readers, &error)) << qPrintable(error);
    ASSERT_EQ(readers.size(), 1);
    EXPECT_EQ(readers[0].slotCount(), 2000);
    EXPECT_EQ(readers[0].version(), 0x20A);
    EXPECT_EQ(readers[0].cardNumber(1), 1193046u);
    EXPECT_EQ(readers[0].cardNumber(2), 1u);
    EXPECT_EQ(readers[0].lastUsedSlot(), 2);
}

TEST(simStateFile, BrokenFilesAreRefusedWithTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"0100: 41\n", "line 1"},
        {"[reader 1]\nslots = many\n", "line 2"},
        {"[reader 1]\n0100: 4\n", "line 2"},
        {"[reader 1]\nhello\n", "line 2"},
        {"[reader 1]\nslots = 3000\n", "slots must be 2000 or 4000"},
        {"[reader 1]\n3F80: 41\n", "beyond its 2000 slots"},
    };
    for (const Case& c : cases) {
        QList<SimReader> readers;
        QString error;
        EXPECT_FALSE(statefile::fromText(c.text, &readers, &error)) << c.text;
        EXPECT_TRUE(error.contains(c.error)) << c.text << " gave " << qPrintable(error);
    }
}

TEST(simStateFile, SimulatorMergesTheFileAndSavesAfterEveryWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("state.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[reader 74565]\nslots = 4000\nversion = 100\n0100: 41 FF FF 12 34 56 FF FF\n"
                   "[reader 1000]\nslots = 4000\nversion = 20A\n");
    }
    // The file gives reader 74565 4000 slots and version 100, but the configured 2000 slots and
    // version 0x205 win while the memory is taken over. Reader 1000 appears only in the file and
    // is added with the file's values.
    SimHarness h(hlmConfig({{74565, 2000, 0x205}}));
    QString error;
    ASSERT_TRUE(h.sim.loadState(path, &error)) << qPrintable(error);
    h.sim.setStateFile(path);

    // The configured reader keeps its kind and version and takes the memory.
    ASSERT_EQ(h.sim.readers().size(), 2);
    EXPECT_EQ(h.sim.reader(74565)->slotCount(), 2000);
    EXPECT_EQ(h.sim.reader(74565)->version(), 0x205);
    EXPECT_EQ(h.sim.reader(74565)->cardNumber(1), 1193046u);
    EXPECT_EQ(h.sim.reader(1000)->slotCount(), 4000);

    // Both commands are acknowledged with "1". The file read back afterwards must show slot 2 with
    // function 0x40 and still only 2000 slots for the configured reader.
    ASSERT_EQ(h.hlm("81112345"), QStringList{"1"});
    ASSERT_EQ(h.hlm("820840FF"), QStringList{"1"});
    QList<SimReader> saved;
    ASSERT_TRUE(statefile::read(path, &saved, &error)) << qPrintable(error);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].function(2), 0x40);
    EXPECT_EQ(saved[0].slotCount(), 2000);
}

TEST(simStateFile, DataBeyondAConfiguredReaderIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("state.txt");
    QString error;
    SimReader large({74565, 4000, 0x205});
    // Slot 2001 exists only in a 4000-slot reader. Loading it into a configured 2000-slot reader
    // fails, and the reader is not widened to fit the data.
    large.setSlot(2001, 0x40, 1);
    ASSERT_TRUE(statefile::write(path, {large}, &error));

    SimHarness h(hlmConfig({{74565, 2000, 0x205}}));
    EXPECT_FALSE(h.sim.loadState(path, &error));
    EXPECT_TRUE(error.contains("beyond")) << qPrintable(error);
    EXPECT_EQ(h.sim.reader(74565)->slotCount(), 2000);
}

} // namespace

// vek02-cli's write commands against vek02-sim on a pseudo-terminal: what
// lands in the simulator's memory, the frames on the wire, the exit codes and
// the reader's data file.
#include "E2eSupport.h"

#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "support/ReaderFileBuilder.h"
#include "support/SavedSimMemory.h"

#include <QRegularExpression>

namespace {

// Three comma-separated timeouts, the form --timeouts takes in every command here; the usage test
// refuses a list of two.
const QString TimeOuts = QStringLiteral("40,40,40");

// One reader of version 206 with `slotCount` slots and no cards, so its unwritten slots read back
// as FFFFFFFFFFFFFFFF.
SimState reader(quint32 serial, int slotCount)
{
    SimState state;
    state.reader(serial, slotCount, "206");
    return state;
}

// The bytes at `address` of the reader's memory as the simulator saved it, in hex.
QByteArray memory(const SimProcess& sim, int address, int length)
{
    return savedSimMemory(sim.statePath(), address, length);
}

// Slots are 8 bytes each from address 0x100, as in SimState::card. Slot 1 is at 0x100, slot 481 at
// 0x100 + 8 * 480 = 0x1000, and slot 4000 at 0x100 + 8 * 3999 = 0x7DF8.
QByteArray slotBytes(const SimProcess& sim, int id)
{
    return memory(sim, 0x100 + 8 * (id - 1), 8);
}

// The frames the log shows as sent, in order.
QStringList sentFrames(const QString& logPath)
{
    QFile file(logPath);
    QStringList frames;
    if (!file.open(QIODevice::ReadOnly))
        return frames;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
        // The frame text starts 10 characters after the match, the length of " Sending: ". Lines
        // without that marker are skipped, and a log that cannot be opened gives an empty list.
        const qsizetype at = line.indexOf(QStringLiteral(" Sending: "));
        if (at >= 0)
            frames << line.mid(at + 10).trimmed();
    }
    return frames;
}

QStringList writeArgs(const char* command, const SimProcess& sim, const char* bus, const QString& serial)
{
    return {command, "--port", sim.device(), "--bus", bus, "--serial", serial, "--timeouts", TimeOuts};
}

// A reader file whose slots `marked` hold card 500000 + ID, marked for change.
void writeMarkedFile(const QString& path, qint32 serial, const QList<int>& marked, int slotCount = 2000)
{
    // Each marked slot gets card 500000 + ID with function 41 and the change mark. For example,
    // slot 5 holds 500005, which is 0x07A125 and appears in memory as 41FFFF07A125FFFF.
    ReaderFileBuilder file(serial, slotCount);
    for (int id : marked) {
        file.set(id, CardField::CardNoSaved, 500000 + id)
            .set(id, CardField::FuncVEK, QStringLiteral("41"))
            .set(id, CardField::IsCardChanged, true);
    }
    ASSERT_TRUE(file.write(path));
}

} // namespace

TEST(E2eWriteCard, Card1193046WithFunction41LandsInSlot1OnBothBuses)
{
    // Each bus gets its own simulator and temporary folder, so nothing carries over between the
    // two runs.
    for (const char* bus : {"hlm", "mbus"}) {
        SCOPED_TRACE(bus);
        START_SIM(sim, QStringList{"--bus", bus, "--reader", "74565"}, reader(74565, 2000));
        QTemporaryDir dir;
        const QString log = dir.filePath("log.txt");
        const CliResult r = runCli(writeArgs("write-card", sim, bus, "74565") +
                                   QStringList{"--slot", "1", "--card", "1193046", "--func", "41", "--log", log});
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.lines, QStringList({"OK"}));
        // 1193046 is 0x123456, so the slot holds function 41, FF FF, the card bytes 12 34 56 and
        // FF FF.
        EXPECT_EQ(slotBytes(sim, 1), "41FFFF123456FFFF");
        const QStringList frames = sentFrames(log);
        if (QLatin1String(bus) == QLatin1String("hlm")) {
            // The HLM:BUS frames are found from the first data word, 820041FF. The slice expects
            // the page frame just before it, then the words 41FF, FF12 and 3456, which are the
            // slot's first six bytes, and finally 5100. The slot's last two bytes, FF FF, are not
            // sent as a word.
            const qsizetype first = frames.indexOf("820041FF");
            ASSERT_GE(first, 0) << frames.join(' ').toStdString();
            EXPECT_EQ(frames.mid(first - 1, 5), QStringList({"81112345", "820041FF", "8202FF12", "82043456", "5100"}));
        } else {
            // On the M:BUS one frame carries the whole slot: address 0100 at offset 26, followed
            // by the eight bytes 41FFFF123456FFFF.
            EXPECT_TRUE(frames.contains("FFFFFF0123450800000D000000010041FFFF123456FFFF00")) << frames.join(' ').toStdString();
            EXPECT_EQ(frames.last(), "FFFFFF012345020000010000");
        }
    }
}

TEST(E2eWriteCard, SlotsBeyondTheFirstBankAndSlot4000LandAtTheirAddresses)
{
    struct Case {
        const char* bus;
        int id;
    };
    // Slot 481 starts at 0x1000, and slot 4000 is the last slot of a 4000-slot reader. The slot
    // before each must stay empty, showing the write landed at the computed address and not one
    // slot lower.
    for (const Case& c : {Case{"hlm", 481}, Case{"hlm", 4000}, Case{"mbus", 481}, Case{"mbus", 4000}}) {
        SCOPED_TRACE(std::string(c.bus) + " " + std::to_string(c.id));
        START_SIM(sim, QStringList{"--bus", c.bus, "--reader", "74565:4000:206"}, reader(74565, 4000));
        const CliResult r = runCli(writeArgs("write-card", sim, c.bus, "74565") +
                                   QStringList{"--slot", QString::number(c.id), "--card", "654321", "--func", "0A"});
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        // 654321 is 0x09FBF1, stored after function 0A.
        EXPECT_EQ(slotBytes(sim, c.id), "0AFFFF09FBF1FFFF");
        EXPECT_EQ(slotBytes(sim, c.id - 1), "FFFFFFFFFFFFFFFF");
    }
}

TEST(E2eWriteCard, WithAFolderTheReadersFileTakesTheCard)
{
    START_SIM(sim, QStringList{"--bus", "hlm", "--reader", "74565"}, reader(74565, 2000));
    QTemporaryDir folder;
    // The empty list gives a file with no marked slot, so only write-card changes slot 7 in it.
    writeMarkedFile(folder.filePath("74565.vtd"), 74565, {});
    const CliResult r = runCli(writeArgs("write-card", sim, "hlm", "74565") +
                               QStringList{"--slot", "7", "--card", "777", "--person", "Seven", "--folder", folder.path()});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    auto cards = makeCardTable();
    ASSERT_TRUE(loadTable(*cards, folder.filePath("74565.vtd")).ok);
    ASSERT_TRUE(cards->locate(CardField::ID, FieldValue(qint32(7))));
    EXPECT_EQ(cards->asText(CardField::CardNoSaved), "777");
    EXPECT_EQ(cards->asText(CardField::CardHolder), "Seven");
    // Without --func the card gets function 40, both in the file and in the slot. 777 is 0x000309.
    EXPECT_EQ(cards->asText(CardField::FuncVEK), "40");
    EXPECT_EQ(slotBytes(sim, 7), "40FFFF000309FFFF");
}

TEST(E2eWriteCard, ARefusedWriteIsRepeatedAndConfirmed)
{
    for (const char* bus : {"hlm", "mbus"}) {
        SCOPED_TRACE(bus);
        // The simulator refuses one write here. The command still exits with 0 and the slot holds
        // the card, so the refused write was sent again and then confirmed.
        START_SIM(sim, QStringList{"--bus", bus, "--reader", "74565", "--refuse-writes", "1"}, reader(74565, 2000));
        const CliResult r = runCli(writeArgs("write-card", sim, bus, "74565") +
                                   QStringList{"--slot", "2", "--card", "1193046", "--func", "41"});
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(slotBytes(sim, 2), "41FFFF123456FFFF");
    }
}

TEST(E2eWriteCard, AReaderThatRefusesEveryWriteLeavesTheFileAndExits1)
{
    for (const char* bus : {"hlm", "mbus"}) {
        SCOPED_TRACE(bus);
        // With 1000 refusals every attempt fails: exit 1, no output, the file's bytes and slot 3
        // unchanged. The later update reports 3;FAILED and keeps slot 3 marked in the file.
        START_SIM(sim, QStringList{"--bus", bus, "--reader", "74565", "--refuse-writes", "1000"}, reader(74565, 2000));
        QTemporaryDir folder;
        writeMarkedFile(folder.filePath("74565.vtd"), 74565, {3});
        const QByteArray before = fileBytes(folder.filePath("74565.vtd"));
        const CliResult r = runCli(writeArgs("write-card", sim, bus, "74565") +
                                   QStringList{"--slot", "3", "--card", "42", "--folder", folder.path()});
        EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_EQ(fileBytes(folder.filePath("74565.vtd")), before);
        EXPECT_EQ(slotBytes(sim, 3), "FFFFFFFFFFFFFFFF");

        const CliResult u = runCli(writeArgs("update", sim, bus, "74565") + QStringList{"--folder", folder.path()});
        EXPECT_EQ(u.exitCode, 1) << u.errors.toStdString();
        EXPECT_EQ(u.lines, QStringList({"3;FAILED"}));
        auto cards = makeCardTable();
        ASSERT_TRUE(loadTable(*cards, folder.filePath("74565.vtd")).ok);
        ASSERT_TRUE(cards->locate(CardField::ID, FieldValue(qint32(3))));
        EXPECT_TRUE(cards->asBool(CardField::IsCardChanged));
    }
}

TEST(E2eWriteCard, AWriteOfUnknownOutcomeLeavesTheSlotMarkedWithTheNewCard)
{
    struct Case {
        const char* bus;
        QStringList faults;
        const char* slot; // what the reader holds in slot 9 afterwards
    };
    // Each case applies one fault and expects the bytes that still reached slot 9. With
    // --drop-every 3 on the HLM:BUS only 41 is in place. In the other cases the first six bytes
    // are stored, 4242 being 0x001092.
    const Case cases[] = {
        // The reply to the read-back lost.
        {"hlm", {"--drop-every", "7"}, "41FFFF001092FFFF"},
        // The acknowledgement of the first word lost, or late: the function byte is written.
        {"hlm", {"--drop-every", "3"}, "41FFFFFFFFFFFFFF"},
        // The echo of the frame lost, or late.
        {"mbus", {"--drop-every", "2"}, "41FFFF001092FFFF"},
        {"mbus", {"--delay-every", "2:6000"}, "41FFFF001092FFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.bus) + ' ' + c.faults.join(' ')).toStdString());
        START_SIM(sim, QStringList{"--bus", c.bus, "--reader", "74565"} + c.faults, reader(74565, 2000));
        QTemporaryDir folder;
        writeMarkedFile(folder.filePath("74565.vtd"), 74565, {});
        const CliResult r = runCli(writeArgs("write-card", sim, c.bus, "74565") +
                                   QStringList{"--slot", "9", "--card", "4242", "--func", "41", "--folder", folder.path()});
        // In every case the command exits with 1 and prints nothing, whatever the reader actually
        // stored.
        EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_EQ(slotBytes(sim, 9), c.slot);
        // The reader may hold the card: the file takes it, marked, for the next "Update cards".
        auto cards = makeCardTable();
        ASSERT_TRUE(loadTable(*cards, folder.filePath("74565.vtd")).ok);
        ASSERT_TRUE(cards->locate(CardField::ID, FieldValue(qint32(9))));
        EXPECT_EQ(cards->asText(CardField::CardNoSaved), "4242");
        EXPECT_EQ(cards->asText(CardField::FuncVEK), "41");
        EXPECT_TRUE(cards->asBool(CardField::IsCardChanged));
    }
}

TEST(E2eWriteCard, APersonNameTheFileCannotHoldIsAUsageErrorAndNothingIsSent)
{
    START_SIM(sim, QStringList{"--bus", "hlm", "--reader", "74565"}, reader(74565, 2000));
    QTemporaryDir folder;
    writeMarkedFile(folder.filePath("74565.vtd"), 74565, {});
    // The file's bytes and the saved memory are taken before the run, so the test can show
    // afterwards that neither changed.
    const QByteArray file = fileBytes(folder.filePath("74565.vtd"));
    const QByteArray memoryBefore = fileBytes(sim.statePath());
    const QString log = folder.filePath("cli.log");
    const CliResult r = runCli(writeArgs("write-card", sim, "hlm", "74565") +
                               QStringList{"--slot", "5", "--card", "7777", "--person", QStringLiteral("Łukasz"),
                                           "--folder", folder.path(), "--log", log});
    EXPECT_EQ(r.exitCode, 2);
    // Ł has no windows-1252 code, so the name is refused with exit 2. The log then holds no
    // Sending line.
    EXPECT_TRUE(r.errors.contains(QStringLiteral("write-card: --person: The character \"Ł\" cannot be stored in "
                                                 "the data file (code page windows-1252).")))
        << r.errors.toStdString();
    EXPECT_TRUE(sentFrames(log).isEmpty());
    EXPECT_EQ(fileBytes(sim.statePath()), memoryBefore);
    EXPECT_EQ(fileBytes(folder.filePath("74565.vtd")), file);
}

TEST(E2eDeleteCard, TheSlotIsErased)
{
    for (const char* bus : {"hlm", "mbus"}) {
        SCOPED_TRACE(bus);
        SimState state = reader(74565, 2000);
        // Slot 9 starts with card 999 and function 41. After delete-card it must read as an empty
        // slot on both buses.
        state.card(9, 0x41, 999);
        START_SIM(sim, QStringList{"--bus", bus, "--reader", "74565"}, state);
        const CliResult r = runCli(writeArgs("delete-card", sim, bus, "74565") + QStringList{"--slot", "9"});
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.lines, QStringList({"OK"}));
        EXPECT_EQ(slotBytes(sim, 9), "FFFFFFFFFFFFFFFF");
    }
}

TEST(E2eUpdate, MarkedSlotsAreWrittenAndTheirMarksCleared)
{
    // Slots 5 to 8 are consecutive, 9 follows them and 12 stands apart. On the M:BUS this gives
    // three write frames.
    const QList<int> marked{5, 6, 7, 8, 9, 12};
    for (const char* bus : {"hlm", "mbus"}) {
        SCOPED_TRACE(bus);
        START_SIM(sim, QStringList{"--bus", bus, "--reader", "74565"}, reader(74565, 2000));
        QTemporaryDir folder;
        writeMarkedFile(folder.filePath("74565.vtd"), 74565, marked);
        const QString log = folder.filePath("log.txt");
        const CliResult r = runCli(writeArgs("update", sim, bus, "74565") +
                                   QStringList{"--folder", folder.path(), "--log", log});
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.lines, QStringList({"5;OK", "6;OK", "7;OK", "8;OK", "9;OK", "12;OK"}));
        for (int id : marked)
            EXPECT_EQ(slotBytes(sim, id), QStringLiteral("41FFFF%1FFFF").arg(500000 + id, 6, 16, QLatin1Char('0')).toUpper().toLatin1());
        if (QLatin1String(bus) == QLatin1String("mbus")) {
            // Three frames: slots 5 to 8, slot 9, slot 12.
            const QStringList writes = sentFrames(log).filter(QRegularExpression("^FFFFFF012345080000"));
            ASSERT_EQ(writes.size(), 3) << writes.join('\n').toStdString();
            EXPECT_EQ(writes[0].mid(26, 4), "0120");
            // 30 characters of header and address, 4 slots of 16 hex characters each, then the
            // closing 00, for 96 characters in all.
            EXPECT_EQ(writes[0].size(), 30 + 4 * 16 + 2); // header and address, four slots, "00"
            EXPECT_EQ(writes[1].mid(26, 4), "0140");
            EXPECT_EQ(writes[2].mid(26, 4), "0158");
        }
        auto cards = makeCardTable();
        ASSERT_TRUE(loadTable(*cards, folder.filePath("74565.vtd")).ok);
        for (int id : marked) {
            ASSERT_TRUE(cards->locate(CardField::ID, FieldValue(qint32(id))));
            EXPECT_FALSE(cards->asBool(CardField::IsCardChanged)) << id;
        }
    }
}

TEST(E2eUpdate, AReaderNotReadBeforeIsAskedItsCardSlotsAndNothingIsSentAboveThem)
{
    // The file of a 4000-slot reader, marked at 5 and 2500, for a 2000-slot HLM:BUS reader.
    START_SIM(sim, QStringList{"--bus", "hlm", "--reader", "74565:2000"}, reader(74565, 2000));
    QTemporaryDir folder;
    const QString path = folder.filePath("74565.vtd");
    // The file covers 4000 slots while the reader has 2000, so slot 2500 lies beyond the reader's
    // card slots.
    writeMarkedFile(path, 74565, {5, 2500}, 4000);
    const QString log = folder.filePath("log.txt");
    const CliResult r = runCli(writeArgs("update", sim, "hlm", "74565") +
                               QStringList{"--folder", folder.path(), "--log", log});
    // Slot 5 is written and reported OK. The command still exits with 1, because slot 2500 could
    // not be written and stays marked.
    EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
    EXPECT_EQ(r.lines, QStringList({"5;OK"}));
    EXPECT_TRUE(r.errors.contains("Slot 2500 not written: reader 74565 has 2000 card slots. It stays marked!"))
        << r.errors.toStdString();
    // The version request, then slot 5 alone: its page, its three words, the reset.
    EXPECT_EQ(sentFrames(log), QStringList({"580B", "512345C0", "81112345", "822041FF", "8222FF07", "8224A125",
                                            "5100"}));
    // 500005 is 0x07A125.
    EXPECT_EQ(slotBytes(sim, 5), "41FFFF07A125FFFF");
    auto cards = makeCardTable();
    ASSERT_TRUE(loadTable(*cards, path).ok);
    ASSERT_TRUE(cards->locate(CardField::ID, FieldValue(qint32(2500))));
    EXPECT_TRUE(cards->asBool(CardField::IsCardChanged));
    ASSERT_TRUE(cards->locate(CardField::ID, FieldValue(qint32(5))));
    EXPECT_FALSE(cards->asBool(CardField::IsCardChanged));
}

TEST(E2eSetParams, TheParameterExampleLandsAsItsWords)
{
    // These assignments go to set-params. The 32 parameter bytes read back from address 0 are
    // expected to be the same on both buses except for word 15.
    const QStringList example{"ASAdr=5",     "RelayT=6",          "REX=2",           "FuncVEK_RcvOpenDoor=1",
                              "FreeProt1=12ab", "FreeProt3=0012ABCD", "MasterCard=1193046", "DevMode=1",
                              "IsStandalone=1", "DevMode_MSB=1"};
    for (const char* bus : {"hlm", "mbus"}) {
        SCOPED_TRACE(bus);
        START_SIM(sim, QStringList{"--bus", bus, "--reader", "74565"}, reader(74565, 2000));
        QTemporaryDir folder;
        const CliResult r = runCli(writeArgs("set-params", sim, bus, "74565") +
                                   QStringList{"--folder", folder.path()} + example);
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.lines, QStringList({"OK"}));
        const QByteArray words = QLatin1String(bus) == QLatin1String("hlm") ? "FFFF" : "0000"; // word 15
        // The card number 1193046 appears as 123456 just before that last word, and FreeProt3
        // appears as 0012ABCD.
        EXPECT_EQ(memory(sim, 0, 32), "0005060200289800000012AB000000000012ABCD00000000000000123456" + words);
        auto cards = makeCardTable();
        ASSERT_TRUE(loadTable(*cards, folder.filePath("74565.vtd")).ok);
        // The file's parameters are read from its first row. After a successful set-params,
        // MasterCard holds the number in decimal and the parameter change mark is cleared.
        cards->first();
        EXPECT_EQ(cards->asText(CardField::MasterCard), "1193046");
        EXPECT_FALSE(cards->asBool(CardField::IsParamChanged));

        // get-params reads the parameters back from the reader and prints them as name=value
        // lines.
        const CliResult g = runCli(writeArgs("get-params", sim, bus, "74565"));
        ASSERT_EQ(g.exitCode, 0) << g.errors.toStdString();
        EXPECT_TRUE(g.lines.contains("FreeProt3=0012ABCD"));
        EXPECT_TRUE(g.lines.contains("MasterCard=1193046"));
    }
}

TEST(E2eSetParams, TheDialogsChecksRefuseWithExit2)
{
    START_SIM(sim, QStringList{"--bus", "hlm", "--reader", "74565"}, reader(74565, 2000));
    struct Case {
        const char* assignment;
        const char* message;
    };
    // Each refused assignment must exit with 2, and its error output must contain the given
    // message.
    for (const Case& c : {Case{"FreeProt2=12ABCD", "Irregular length of Free protokol 2!"},
                          Case{"MasterCard=16777215", "Irregular value of Master card [max. 16777215]! Input: 16777215"},
                          Case{"REX=4", "REX takes 0 to 3"}, Case{"Colour=3", "unknown parameter"}}) {
        SCOPED_TRACE(c.assignment);
        const CliResult r = runCli(writeArgs("set-params", sim, "hlm", "74565") + QStringList{c.assignment});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.errors.contains(c.message)) << r.errors.toStdString();
    }
    // The first four parameter bytes still read FFFFFFFF, so none of the refused assignments
    // reached the reader's memory.
    EXPECT_EQ(memory(sim, 0, 4), "FFFFFFFF");
}

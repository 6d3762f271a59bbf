/*
 * Runs the export, import and append commands through ExchangeCommandRig against its reader data
 * file 4321.vtd, and checks the files written, the exit codes and the text on the output and error
 * streams. Exit 0 is success. Exit 1 is a doubtful input that is refused until --yes is given.
 * Exit 2 is a usage error. A refused import leaves both the data file and the archive folder
 * untouched, and an accepted import leaves one archive copy.
 */
#include "ExchangeCommandRig.h"
#include "data/CardTable.h"
#include "data/TableFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(cliExchange, ExportCsvGivesTheExactBytes)
{
    ExchangeCommandRig rig;
    ASSERT_EQ(rig.run({"export", rig.data(), "--csv", rig.path("out.csv")}), 0) << rig.errors.toStdString();
    // The expected file has a serial line and a blank line, then the column names, then one line
    // per slot. Slots 1 and 2 hold the rig's cards, and slot 2 has no holder.
    QByteArray expected = "\xEF\xBB\xBF"
                          "VEKSerial;4321\r\n"
                          "\r\n"
                          "ID;CardNoSaved;CardHolder;FuncVEK\r\n"
                          "1;1193046;Key_1;40\r\n"
                          "2;77;;40\r\n";
    // Slots 3 to 2000 are empty but are still written, each with its ID and three empty columns.
    for (int id = 3; id <= 2000; ++id)
        expected += QByteArray::number(id) + ";;;\r\n";
    EXPECT_EQ(rig.fileBytes("out.csv"), expected);
    // 2003 line ends: the serial line, the blank line, the column names and 2000 slot lines, so
    // every line, the last one included, ends in CR LF.
    EXPECT_EQ(rig.fileBytes("out.csv").count("\r\n"), 2003);
    EXPECT_EQ(rig.output, "> VEK cards exported to csv file: out.csv\n");
}

TEST(cliExchange, ExportEepGivesOneLinePerSlot)
{
    ExchangeCommandRig rig;
    ASSERT_EQ(rig.run({"export", rig.data(), "--eep", rig.path("out.eep")}), 0) << rig.errors.toStdString();
    // Each line ends in CR LF, so splitting on LF leaves a CR at the end of each piece and one
    // empty piece after the last line: 2000 slots give 2001 pieces.
    const QList<QByteArray> lines = rig.fileBytes("out.eep").split('\n');
    ASSERT_EQ(lines.size(), 2001);
    // Slot 1 sits at address 0100. FuncVEK 40 comes first, then card 1193046, which is 0x123456,
    // as the bytes 12 34 56.
    EXPECT_EQ(lines[0], "0100 40 FF FF 12 34 56 FF FF\r");
    // Slot 2 starts 8 bytes later, and card 77 is 0x4D.
    EXPECT_EQ(lines[1], "0108 FF FF FF 00 00 4D FF FF\r");
    // The last slot lies at 0x100 + 1999 × 8 = 0x3F78. Being empty, it is all FF.
    EXPECT_EQ(lines[1999], "3F78 FF FF FF FF FF FF FF FF\r");
    EXPECT_TRUE(lines[2000].isEmpty());
}

TEST(cliExchange, ADoubtfulImportNeedsYes)
{
    ExchangeCommandRig rig;
    rig.writeBytes("few.csv", "1;555;Ann;41\r\n");
    const QByteArray before = rig.fileBytes("4321.vtd");
    // A file with one record where 2000 are expected makes the import doubtful, so it exits with
    // 1.
    EXPECT_EQ(rig.run({"import", rig.data(), "--csv", rig.path("few.csv")}), 1);
    EXPECT_TRUE(rig.errors.startsWith("Last ID found in file few.csv is 1 and file length is 1 < 2000 records\r\n"))
        << rig.errors.toStdString();
    EXPECT_EQ(rig.fileBytes("4321.vtd"), before);
    EXPECT_TRUE(rig.archives().isEmpty());

    // With --yes the same file is taken, and one archive copy appears.
    ASSERT_EQ(rig.run({"import", rig.data(), "--csv", rig.path("few.csv"), "--yes"}), 0) << rig.errors.toStdString();
    EXPECT_EQ(rig.archives().size(), 1);
    EXPECT_TRUE(rig.output.contains("> File: few.csv imported.\n"));
    EXPECT_TRUE(rig.output.contains("> Import report: 1 lines read, 1 taken,"));
    auto cards = makeCardTable();
    ASSERT_TRUE(loadTable(*cards, rig.data()).ok);
    // The card number is kept as a number and the function as text.
    EXPECT_EQ(cards->storedValue(0, cards->fieldIndex(CardField::CardNoSaved)), FieldValue(555));
    EXPECT_EQ(cards->storedValue(0, cards->fieldIndex(CardField::FuncVEK)), FieldValue(QString("41")));
}

TEST(cliExchange, VtdExportAndImportRoundTrip)
{
    ExchangeCommandRig rig;
    // Exporting as vtd copies the data file byte for byte.
    ASSERT_EQ(rig.run({"export", rig.data(), "--vtd", rig.path("copy.vtd")}), 0) << rig.errors.toStdString();
    EXPECT_EQ(rig.fileBytes("copy.vtd"), rig.fileBytes("4321.vtd"));
    // Importing that identical copy still moves the current file to the archive, exactly once.
    ASSERT_EQ(rig.run({"import", rig.data(), "--vtd", rig.path("copy.vtd")}), 0) << rig.errors.toStdString();
    EXPECT_TRUE(rig.output.contains("Current file is moved to inactive folder!")) << rig.output.toStdString();
    // The same cards again: no slot is set for change.
    EXPECT_TRUE(rig.output.contains("> Import report: 0 slots changed.")) << rig.output.toStdString();
    EXPECT_EQ(rig.archives().size(), 1);
    auto cards = makeCardTable();
    ASSERT_TRUE(loadTable(*cards, rig.data()).ok);
    // Row 1 is ID 2, and an unchanged card must not be marked as changed.
    EXPECT_NE(cards->storedValue(1, cards->fieldIndex(CardField::IsCardChanged)), FieldValue(true));
}

TEST(cliExchange, AppendReportsTheDuplicateTotal)
{
    ExchangeCommandRig rig;
    // Card 77 is already in slot 2 of the rig's data, so row 2 of the list is a duplicate.
    rig.writeBytes("list.txt", "500\r\n77\r\n600;Bob\r\n");
    EXPECT_EQ(rig.run({"append", rig.data(), rig.path("list.txt")}), 1);
    EXPECT_TRUE(rig.errors.startsWith("Duplicate card 77 found in file list.txt on row: 2\r\n"));
    // With --yes the duplicate is skipped and the other rows fill the next empty slots: 500 goes
    // into row 2 (ID 3), and 600 with holder Bob goes into row 3.
    ASSERT_EQ(rig.run({"append", rig.data(), rig.path("list.txt"), "--yes"}), 0) << rig.errors.toStdString();
    EXPECT_TRUE(rig.output.contains("Total 1 duplicate cards found and not imported!\n"));
    auto cards = makeCardTable();
    ASSERT_TRUE(loadTable(*cards, rig.data()).ok);
    EXPECT_EQ(cards->storedValue(2, cards->fieldIndex(CardField::CardNoSaved)), FieldValue(500));
    EXPECT_EQ(cards->storedValue(3, cards->fieldIndex(CardField::CardHolder)), FieldValue(QString("Bob")));
}

TEST(cliExchange, UsageErrors)
{
    ExchangeCommandRig rig;
    // Two formats at once, no format, a missing input file and a missing data file are all usage
    // errors with exit 2.
    EXPECT_EQ(rig.run({"export", rig.data(), "--csv", "--eep", rig.path("x")}), 2);
    EXPECT_TRUE(rig.errors.contains("give exactly one of --csv, --eep, --vtd"));
    EXPECT_EQ(rig.run({"export", rig.data(), rig.path("x")}), 2);
    EXPECT_EQ(rig.run({"import", rig.data(), "--csv", rig.path("missing.csv")}), 2);
    EXPECT_EQ(rig.run({"append", rig.path("missing.vtd"), rig.data()}), 2);
    // --help exits with 0 and prints the usage line of each of the three commands.
    EXPECT_EQ(rig.run({"--help"}), 0);
    for (const char* command : {"  export FILE.vtd (--csv|--eep|--vtd) OUT",
                                "  import FILE.vtd (--csv|--eep|--vtd) IN [--yes]",
                                "  append FILE.vtd IN [--yes]"})
        EXPECT_TRUE(rig.output.contains(command)) << rig.output.toStdString();
}

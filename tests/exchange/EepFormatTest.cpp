/*
 * Checks the EEP card exchange, where each line is a four-digit hexadecimal address followed by
 * eight byte fields. writeCardsEep output is compared exactly, checkEepCompleteness runs over
 * generated address lists, and parseCardsEep is fed single lines and a mixed list. Slot n sits at
 * address 0x100 + 8*(n-1), and the tests rely on that mapping in both directions.
 */
#include "support/QtPrinters.h"
#include "exchange/EepFormat.h"

#include <gtest/gtest.h>

namespace {
// Builds count all-FF lines for consecutive slots from firstId. For example, eepLines(1, 2000) is
// the single line at 0x100 + 8*1999 = 3F78.
QStringList eepLines(int count, int firstId = 1)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1 FF FF FF FF FF FF FF FF").arg(0x100 + 8 * (firstId - 1 + i), 4, 16, QLatin1Char('0')).toUpper();
    return lines;
}
} // namespace

TEST(exchangeEep, ExportWritesAddressFunctionAndCardBytes)
{
    const std::vector<SlotRecord> records = {
        {1, 1193046, "Key_1", "40"}, {2, std::nullopt, "", ""}, {3, 255, "", "4a"}, {4, 16777214, "", ""}};
    // The byte layout is the function, two FF, the card number as three big-endian bytes (1193046
    // is 12 34 56), then two FF. An absent card or code writes FF, the code keeps its case (4a),
    // and the holder is not written.
    EXPECT_EQ(writeCardsEep(records), QByteArray("0100 40 FF FF 12 34 56 FF FF\r\n"
                                                 "0108 FF FF FF FF FF FF FF FF\r\n"
                                                 "0110 4a FF FF 00 00 FF FF FF\r\n"
                                                 "0118 FF FF FF FF FF FE FF FF\r\n"));
}

TEST(exchangeEep, AWholeReaderEndsAt3F78)
{
    std::vector<SlotRecord> records(2000);
    const QByteArray bytes = writeCardsEep(records);
    EXPECT_EQ(bytes.count("\r\n"), 2000);
    // 2000 records put the last line at 0x100 + 8*1999 = 0x3F78.
    EXPECT_TRUE(bytes.endsWith("3F78 FF FF FF FF FF FF FF FF\r\n"));
}

TEST(exchangeEep, CompletenessByLengthOrByTheLastAddress)
{
    // A file is complete with as many lines as rows, or when its last address is that of the last
    // slot. So ten lines plus the 3F78 line pass for 2000 rows, while 4000 rows need 7DF8. lastId
    // is the first field of the last line as written, even when it is not hexadecimal.
    struct Case {
        const char* what;
        QStringList lines;
        int rows;
        bool complete;
        const char* lastId;
    } cases[] = {
        {"whole", eepLines(2000), 2000, true, "3F78"},
        {"partial ending at 3F78", eepLines(10) + eepLines(1, 2000), 2000, true, "3F78"},
        {"1000 lines ending at 2038", eepLines(1000), 2000, false, "2038"},
        {"4000-slot table wants 7DF8", eepLines(10) + eepLines(1, 2000), 4000, false, "3F78"},
        {"4000-slot table, last slot", eepLines(1, 4000), 4000, true, "7DF8"},
        {"address not hexadecimal", QStringList{"zz 40"}, 2000, false, "zz"},
        {"only empty lines", QStringList{"", ""}, 2, false, ""},
    };
    for (const Case& c : cases) {
        const FileCompleteness found = checkEepCompleteness(c.lines, c.rows);
        EXPECT_EQ(found.complete, c.complete) << c.what;
        EXPECT_EQ(found.lastId, QString(c.lastId)) << c.what;
    }
    // The message quotes the last address 2038 and the line count 1000 against 2000 rows, worded
    // slightly differently from the CSV question.
    EXPECT_EQ(eepIncompleteQuestion("door.eep", checkEepCompleteness(eepLines(1000), 2000), 2000),
              QString("Last ID found in file door.eep is: 2038 and file length is 1000 < 2000 records.\r\n"
                      "Do you want to import file anyway?\r\n"
                      "NOTE: this may lead to errors unless you are sure what you are doing!"));
}

TEST(exchangeEep, ImportLineRules)
{
    struct Case {
        const char* line;
        qint32 id;
        bool setCardNo;
        std::optional<qint64> cardNo;
        bool setFunc;
        std::optional<QString> func;
        const char* log;
    } cases[] = {
        {"0100 40 FF FF 12 34 56 FF FF", 1, true, 0x123456, true, QString("40"), nullptr},
        {"0105 41 FF FF 00 00 01 FF FF", 1, true, 1, true, QString("41"), nullptr}, // not on a slot boundary
        {"3F78 FF FF FF FF FF FF FF FF", 2000, true, std::nullopt, true, std::nullopt, nullptr},
        {"0108 4a FF FF 00 00 02", 2, true, 2, true, QString("4a"), nullptr},
        {"0108 40 FF FF ff ff ff FF FF", 2, false, std::nullopt, true, QString("40"),
         "> ERROR: wrong value for card number on line: 1"}, // 16777215 is no card number
        {"0108 40 FF FF 00 00 00 FF FF", 2, false, std::nullopt, true, QString("40"),
         "> ERROR: wrong value for card number on line: 1"},
        {"0108 8A FF FF 00 00 02 FF FF", 2, true, 2, false, std::nullopt,
         "> ERROR: wrong value for card function on line: 1"},
        {"0108 ff FF FF 00 00 02 FF FF", 2, true, 2, false, std::nullopt,
         "> ERROR: wrong value for card function on line: 1"}, // only "FF" is no function
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedImport parsed = parseCardsEep({QString::fromLatin1(c.line)});
        ASSERT_EQ(parsed.changes.size(), 1u);
        const SlotChange& change = parsed.changes.front();
        EXPECT_EQ(change.id, c.id);
        EXPECT_EQ(change.setCardNo, c.setCardNo);
        EXPECT_EQ(change.cardNo, c.cardNo);
        EXPECT_EQ(change.setFuncCode, c.setFunc);
        EXPECT_EQ(change.funcCode, c.func);
        EXPECT_FALSE(change.setHolder); // the persons stay
        EXPECT_EQ(parsed.log, c.log ? QStringList{c.log} : QStringList{});
    }
}

TEST(exchangeEep, LinesThatCannotBeReadAreSkippedByName)
{
    const ParsedImport parsed = parseCardsEep({"0100 40 FF FF 00 00 01 FF FF", "", "00F8 40 FF FF 00 00 01 FF FF",
                                               "0110 40 FF", "xyz 40 FF FF 00 00 01 FF FF",
                                               "0118 40 FF FF 0G 00 01 FF FF",
                                               "FFFFFFFFFFFF 40 FF FF 00 00 01 FF FF"});
    EXPECT_EQ(parsed.changes.size(), 1u);
    EXPECT_EQ(parsed.report.linesRead, 7);
    EXPECT_EQ(parsed.report.withoutCard, 1);
    EXPECT_EQ(parsed.report.invalid, 5);
    EXPECT_EQ(parsed.log, (QStringList{"> ERROR: line 3 cannot be read and is skipped.",
                                       "> ERROR: line 4 cannot be read and is skipped.",
                                       "> ERROR: line 5 cannot be read and is skipped.",
                                       "> ERROR: line 6 cannot be read and is skipped.",
                                       "> ERROR: line 7 cannot be read and is skipped."}));
}

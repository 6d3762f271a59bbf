/*
 * Checks the CSV card exchange from both sides. writeCardsCsv output is compared byte for byte,
 * checkCsvCompleteness and csvIncompleteQuestion run over a table of line lists, and parseCardsCsv
 * is fed single lines and then a whole written file. The last test reads a written file back
 * through decodeUtf8Text and splitTextLines, so export and import are checked against each other.
 */
#include "support/QtPrinters.h"
#include "exchange/CsvFormat.h"
#include "exchange/TextLines.h"

#include <gtest/gtest.h>

namespace {
// Builds a slot whose card number, holder and code default to absent or empty, so slot(17) is a
// slot with nothing stored.
SlotRecord slot(qint32 id, std::optional<qint64> cardNo = std::nullopt, QString holder = {}, QString code = {})
{
    return SlotRecord{id, cardNo, holder, code};
}

// Records a failure unless the parse gave exactly one change, then returns the first change for
// the field checks.
const SlotChange& onlyChange(const ParsedImport& parsed)
{
    EXPECT_EQ(parsed.changes.size(), 1u);
    return parsed.changes.front();
}
} // namespace

TEST(exchangeCsv, ExportWritesMarkHeadLinesAndCrLfAfterEveryLine)
{
    const QByteArray bytes = writeCardsCsv(5120, {slot(1, 1193046, "Key_1", "41"), slot(2, 77, "Ann"),
                                                  slot(3, std::nullopt, "", "4F"), slot(17)});
    // The layout is a byte order mark, the serial line, an empty line, the heading, then one line
    // per slot, each ended by CR LF. Slot 2 has a card and a holder but no code and goes out with
    // 40. Slot 17 has nothing and leaves all three fields empty.
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF"
                                "VEKSerial;5120\r\n"
                                "\r\n"
                                "ID;CardNoSaved;CardHolder;FuncVEK\r\n"
                                "1;1193046;Key_1;41\r\n"
                                "2;77;Ann;40\r\n"
                                "3;;;4F\r\n"
                                "17;;;\r\n"));
}

TEST(exchangeCsv, ExportWithoutSerialAndOfAWholeReader)
{
    std::vector<SlotRecord> records;
    for (int id = 1; id <= 2000; ++id)
        records.push_back(slot(id));
    const QByteArray bytes = writeCardsCsv(std::nullopt, records);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "VEKSerial;\r\n\r\n"));
    // The serial line, the empty line and the heading plus 2000 slot lines give 2003 line ends.
    // The equal count of LF shows that every LF belongs to a CR LF.
    EXPECT_EQ(bytes.count("\r\n"), 2003);
    EXPECT_EQ(bytes.count("\n"), 2003);
    EXPECT_TRUE(bytes.endsWith("2000;;;\r\n"));
    // The person goes out as it is, in UTF-8.
    EXPECT_TRUE(writeCardsCsv(1, {slot(1, 5, QString::fromUtf8("Jos\xC3\xA9"))}).contains("1;5;Jos\xC3\xA9;40\r\n"));
}

TEST(exchangeCsv, CompletenessWantsAllLinesAndTheLastSlotId)
{
    auto lines = [](int count, const QString& last) {
        QStringList l;
        for (int i = 1; i < count; ++i)
            l << QString::number(i) + ";;;";
        l << last;
        return l;
    };
    // For 2000 rows, 2003 lines ending in ID 2000 are complete. A larger table, a lower last ID,
    // fewer lines or a non-numeric ID each fail. In the x case, lastId skips the two trailing
    // empty lines while lineCount still counts them.
    struct Case {
        QStringList lines;
        int rows;
        bool complete;
        const char* lastId;
    } cases[] = {
        {lines(2003, "2000;;;"), 2000, true, "2000"},
        {lines(2003, "2000;;;"), 4000, false, "2000"},   // a 2000-slot file into a 4000-slot table
        {lines(2003, "1999;;;"), 2000, false, "1999"},   // last ID below the slot count
        {lines(1999, "2000;;;"), 2000, false, "2000"},   // too few lines
        {lines(2003, "x;;;") << "" << "", 2000, false, "x"}, // last ID not a number
        {QStringList{"", ""}, 2, false, ""},
        {QStringList{}, 0, false, ""},
    };
    for (const Case& c : cases) {
        const FileCompleteness found = checkCsvCompleteness(c.lines, c.rows);
        EXPECT_EQ(found.complete, c.complete) << c.lastId << " rows " << c.rows;
        EXPECT_EQ(found.lastId, QString(c.lastId));
        EXPECT_EQ(found.lineCount, c.lines.size());
    }
    const FileCompleteness found = checkCsvCompleteness(lines(2003, "2000;;;"), 4000);
    // The question quotes the file name, the last ID, lineCount (2003) and the slot count (4000).
    EXPECT_EQ(csvIncompleteQuestion("cards.csv", found, 4000),
              QString("Last ID found in file cards.csv is 2000 and file length is 2003 < 4000 records\r\n"
                      "Do you want to import file anyway?\r\n"
                      "NOTE: this may lead to errors unless you are sure what you are doing!"));
}

TEST(exchangeCsv, ImportLineRules)
{
    // setCardNo false leaves the card field untouched, while true with an empty cardNo clears it.
    // A code that is not two hex digits is dropped silently, but two hex digits a reader cannot
    // store (80) are logged.
    struct Case {
        const char* line;
        bool setCardNo;
        std::optional<qint64> cardNo;
        const char* holder;
        bool setFunc;
        const char* func;
        const char* log;
    } cases[] = {
        {"5;12345;Ann;41", true, 12345, "Ann", true, "41", nullptr},
        {"5;12345;Ann;4G", true, 12345, "Ann", false, "", nullptr}, // not hexadecimal: silent
        {"5;12345;Ann;80", true, 12345, "Ann", false, "", "> ERROR: wrong value for card function on line: 5"},
        {"5;12345;Ann;4a", true, 12345, "Ann", true, "4a", nullptr},
        {"5;12345;Ann;400", true, 12345, "Ann", false, "", nullptr},
        {"5;;;", true, std::nullopt, "", false, "", nullptr},       // empties card and person, keeps the code
        {"5;12;An;n;41", true, 12, "An", false, "", nullptr},       // a ";" in the name shifts the fields
        {"5;1x;Ann;41", false, std::nullopt, "Ann", true, "41", "> ERROR: wrong value for card number on line: 5"},
        {"5;16777215;Ann;41", false, std::nullopt, "Ann", true, "41", "> ERROR: wrong value for card number on line: 5"},
        {"5;0;Ann;41", false, std::nullopt, "Ann", true, "41", "> ERROR: wrong value for card number on line: 5"},
        {"5;-3;Ann;41", false, std::nullopt, "Ann", true, "41", "> ERROR: wrong value for card number on line: 5"},
        {"5;16777214", true, 16777214, "", false, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case is the file's only line, so change.line is 1 while the ID is 5. The CSV error
        // messages carry 5, the ID.
        const ParsedImport parsed = parseCardsCsv({QString::fromUtf8(c.line)});
        const SlotChange& change = onlyChange(parsed);
        EXPECT_EQ(change.id, 5);
        EXPECT_EQ(change.line, 1);
        EXPECT_EQ(change.setCardNo, c.setCardNo);
        EXPECT_EQ(change.cardNo, c.cardNo);
        EXPECT_TRUE(change.setHolder);
        EXPECT_EQ(change.holder, QString(c.holder));
        EXPECT_EQ(change.setFuncCode, c.setFunc);
        if (c.setFunc) {
            EXPECT_EQ(change.funcCode, QString(c.func));
        }
        EXPECT_EQ(parsed.log, c.log ? QStringList{c.log} : QStringList{});
    }
}

TEST(exchangeCsv, EveryLineIsAccountedForAndUnreadableLinesAreNamed)
{
    const QStringList lines = splitTextLines(decodeUtf8Text(writeCardsCsv(7, {slot(1, 10), slot(2)})))
                              << "" << "garbage" << "3;4;5;40" << "ID;x";
    const ParsedImport parsed = parseCardsCsv(lines);
    EXPECT_EQ(parsed.report.linesRead, 9);
    EXPECT_EQ(parsed.report.withoutCard, 4); // serial line, empty line, heading, empty line
    EXPECT_EQ(parsed.report.invalid, 2);
    EXPECT_EQ(parsed.changes.size(), 3u);
    EXPECT_EQ(parsed.log, (QStringList{"> ERROR: line 7 cannot be read and is skipped.",
                                       "> ERROR: line 9 cannot be read and is skipped."}));
}

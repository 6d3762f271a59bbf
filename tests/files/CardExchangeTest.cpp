/*
 * Exercises the card exchange operations on a loaded reader: export to and import from CSV, EEP
 * and VTD files, appending simple card lists, and the export-as and add-data choosers. Each import
 * is checked for the slots it fills and the slots it sets for change. It is also checked for the
 * questions it asks through the scripted stub, the log and report lines, and the archive copy made
 * before saving. Afterwards the table in memory must equal the saved reader file. A failing save,
 * a broken source or a file changed by another program must leave the table and the file as they
 * were.
 */
#include "FilesHarness.h"
#include "files/CardExchange.h"
#include "support/QtPrinters.h"

namespace {
// The 2003 lines are the 2000 slot lines of the small reader plus the serial line, the blank line
// and the heading that start an export.
const char* const kReportOfWholeCsv =
    "> Import report: 2003 lines read, 2000 taken, 0 skipped as duplicates, 0 skipped as invalid, "
    "3 without a card (empty or heading); 0 slots changed.";

// Reader 5120.vtd, selected: slots 1 to 10 hold cards 1001..1010 except the
// empty slot 7; slot 1 has the code 41 and every card a person "P<id>".
// Door.vtd is a second reader.
class ExchangeHarness : public FilesHarness {
protected:
    // Selecting 5120.vtd loads its cards. The log is then cleared so each test sees only its own
    // lines.
    void SetUp() override
    {
        writeReaderFile(path("5120.vtd"), 5120, kSmallReaderSlots, [](Table& t) { fillCards(t, 1, 10); });
        writeReaderFile(path("Door.vtd"), 9);
        load();
        selectReader("5120.vtd");
        log.lines.clear();
    }

    static void fillCards(Table& t, int from, int to)
    {
        for (int id = from; id <= to; ++id) {
            // Skipping slot 7 leaves a gap between cards. Appends must not fill it.
            if (id == 7)
                continue;
            ASSERT_TRUE(t.locate(CardField::ID, id));
            setFieldValue(t, CardField::CardNoSaved, 1000 + id);
            setFieldValue(t, CardField::CardHolder, QStringLiteral("P%1").arg(id));
            if (id == 1)
                setFieldValue(t, CardField::FuncVEK, QStringLiteral("41"));
        }
    }

    void writeText(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    FieldValue slot(int id, const char* field) const
    {
        // Reads the stored row rather than the filtered view, so slot N is row N-1 even while a
        // filter hides rows.
        return cards->storedValue(id - 1, cards->fieldIndex(field));
    }

    // The IDs of the slots set for change.
    QList<int> markedSlots() const
    {
        QList<int> marked;
        for (int id = 1; id <= cards->storedRowCount(); ++id)
            if (toBool(slot(id, CardField::IsCardChanged)))
                marked << id;
        return marked;
    }

    // Uses stored rows so that a filter cannot hide differences between two tables.
    std::vector<std::vector<FieldValue>> rows(const Table& t) const
    {
        std::vector<std::vector<FieldValue>> all;
        for (int r = 0; r < t.storedRowCount(); ++r)
            all.push_back(t.storedRow(r));
        return all;
    }

    QStringList archives(const QString& base) const
    {
        // Lists only the .vtd files in the reader's archive folder, in name order.
        return QDir(path(base)).entryList({"*.vtd"}, QDir::Files, QDir::Name);
    }

    // The table in memory is what the reader's file holds.
    void expectTableSaved() { EXPECT_EQ(rows(*cards), rows(*readReaderFile(path(state.CurrentFileName)))); }

    // The files shown to the operator.
    struct Viewer : FileViewer {
        QStringList opened;
        // Records the path instead of opening an editor.
        void openInEditor(const QString& p) override { opened << p; }
    } viewer;
    QStringList& opened = viewer.opened;
    // Declared after viewer, so the pointer it is given refers to a member that is already
    // constructed.
    CardExchange exchange{ctx, &viewer};
};

TEST_F(ExchangeHarness, CsvExportAndImportGiveBackTheTableWithDefaultCodes)
{
    const auto before = rows(*cards);
    ASSERT_TRUE(exchange.exportToCsv(path("cards.csv")));
    EXPECT_EQ(log.lines, QStringList{"> VEK cards exported to csv file: cards.csv"});
    EXPECT_EQ(opened, QStringList{path("cards.csv")});
    log.lines.clear();

    ASSERT_EQ(exchange.importFromCsv(path("cards.csv")), ImportOutcome::Imported);
    EXPECT_TRUE(questions.asked().isEmpty()); // a whole file asks nothing
    // Slots 11 and 12 are empty in both tables, so they check that empty slots survive the round
    // trip.
    for (int id = 1; id <= 12; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(slot(id, CardField::CardNoSaved), before[id - 1][cards->fieldIndex(CardField::CardNoSaved)]);
        // An empty person comes back as the empty name.
        EXPECT_EQ(slot(id, CardField::CardHolder), FieldValue(toText(before[id - 1][cards->fieldIndex(CardField::CardHolder)])));
        // Slots holding a card come back with code 40 when they had none. Slot 1 keeps its 41, and
        // empty slots stay without a code.
        const bool hasCard = id <= 10 && id != 7;
        EXPECT_EQ(slot(id, CardField::FuncVEK),
                  id == 1 ? FieldValue(QString("41")) : hasCard ? FieldValue(QString("40")) : FieldValue());
        // The default code is what the reader is given anyway: no slot changed.
        EXPECT_NE(slot(id, CardField::IsCardChanged), FieldValue(true));
    }
    // Slot 1's serial column holds the reader's serial, 5120.
    EXPECT_EQ(slot(1, CardField::VEKSerial), FieldValue(5120));
    // The import first archives the reader's file into the folder named after its base. There is
    // exactly one copy, under the expected stamped name.
    EXPECT_EQ(archives("5120"), QStringList{"5120_20240305_140709.vtd"});
    EXPECT_EQ(log.lines, (QStringList{"> File: cards.csv imported.", kReportOfWholeCsv}));
    expectTableSaved();
}

TEST_F(ExchangeHarness, ADoubtfulCsvIsImportedOnlyWhenTheOperatorSaysSo)
{
    ASSERT_TRUE(exchange.exportToCsv(path("cards.csv"))); // a 2000-slot file
    // The large reader has more slots than the CSV has lines, so importing the CSV into it raises
    // the short-file question.
    writeReaderFile(path("Big.vtd"), 77, kLargeReaderSlots);
    settleWatch();
    selectReader("Big.vtd");
    const auto before = rows(*cards);
    opened.clear();
    log.lines.clear();

    questions.script = {2, 1, -1}; // Exit, Open&Exit, box closed
    // Every answer except import stops without a change. Only answer 1 opens the file in the
    // viewer, which is why opened holds a single path.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(exchange.importFromCsv(path("cards.csv")), ImportOutcome::Stopped);
    ASSERT_EQ(questions.asked().size(), 3);
    EXPECT_EQ(questions.asked().first().kind, "choose");
    // The question names the last slot ID, 2000, and compares the 2003 lines with the large
    // table's 4000 records.
    EXPECT_EQ(questions.asked().first().text,
              "Last ID found in file cards.csv is 2000 and file length is 2003 < 4000 records\r\n"
              "Do you want to import file anyway?\r\n"
              "NOTE: this may lead to errors unless you are sure what you are doing!");
    EXPECT_EQ(opened, QStringList{path("cards.csv")});
    EXPECT_EQ(rows(*cards), before);
    EXPECT_TRUE(archives("Big").isEmpty()); // nothing archived for an import that did not happen
    EXPECT_TRUE(log.lines.isEmpty());

    // Answer 0 imports anyway. The first 2000 slots take the file's values, and slot 2001 onward
    // stays empty.
    questions.script = {0};
    ASSERT_EQ(exchange.importFromCsv(path("cards.csv")), ImportOutcome::Imported);
    EXPECT_EQ(slot(2, CardField::CardNoSaved), FieldValue(1002));
    EXPECT_TRUE(isNull(slot(2001, CardField::CardNoSaved)));
    EXPECT_EQ(archives("Big").size(), 1);
    expectTableSaved();
}

TEST_F(ExchangeHarness, CsvLinesWithBadValuesChangeOnlyTheirGoodFields)
{
    // Each line sets one slot. A bad field is logged and leaves that field as it was, while the
    // line's good fields are applied. Examples are the code 4G and the card number on slot 5 that
    // is too large. Slot 6's line has one field too many: its person is cut at the extra separator
    // and it gets no code. The unreadable line and the line naming slot 9999 are the 2 invalid
    // ones. The other five lines are taken and change five slots.
    writeText("edit.csv", "\xEF\xBB\xBF"
                          "2;12345;Ann;4G\r\n"
                          "3;12346;Bob;80\r\n"
                          "4;;;\r\n"
                          "5;16777215;Eve;42\r\n"
                          "6;99;Jo;hn;41\r\n"
                          "what is this\r\n"
                          "9999;5;x;40\r\n");
    // A seven-line file is short of the table, so the question comes and answer 0 imports it.
    questions.script = {0};
    ASSERT_EQ(exchange.importFromCsv(path("edit.csv")), ImportOutcome::Imported);
    EXPECT_EQ(slot(2, CardField::CardNoSaved), FieldValue(12345));
    EXPECT_EQ(slot(2, CardField::CardHolder), FieldValue(QString("Ann")));
    EXPECT_TRUE(isNull(slot(2, CardField::FuncVEK)));
    EXPECT_EQ(slot(3, CardField::CardNoSaved), FieldValue(12346));
    EXPECT_TRUE(isNull(slot(3, CardField::FuncVEK)));
    EXPECT_TRUE(isNull(slot(4, CardField::CardNoSaved)));
    // An empty person field sets the empty name, while the empty card field clears the number.
    EXPECT_EQ(slot(4, CardField::CardHolder), FieldValue(QString("")));
    EXPECT_EQ(slot(5, CardField::CardNoSaved), FieldValue(1005)); // out of range: kept
    EXPECT_EQ(slot(5, CardField::CardHolder), FieldValue(QString("Eve")));
    EXPECT_EQ(slot(5, CardField::FuncVEK), FieldValue(QString("42")));
    EXPECT_EQ(slot(6, CardField::CardHolder), FieldValue(QString("Jo"))); // cut at the ";"
    EXPECT_TRUE(isNull(slot(6, CardField::FuncVEK)));
    EXPECT_EQ(log.lines, (QStringList{"> File: edit.csv imported.",
                                      "> ERROR: wrong value for card function on line: 3",
                                      "> ERROR: wrong value for card number on line: 5",
                                      "> ERROR: line 6 cannot be read and is skipped.",
                                      "> ERROR: 1 line(s) name slots the card table does not have; skipped.",
                                      "> Import report: 7 lines read, 5 taken, 0 skipped as duplicates, "
                                      "2 skipped as invalid, 0 without a card (empty or heading); "
                                      "5 slots changed."}));
    expectTableSaved();
}

TEST_F(ExchangeHarness, AnImportReachesSlotsASearchFilterHides)
{
    // The filter shows only slots 1 to 5. Even so, the import writes slot 10 and the append goes
    // after slot 10, the last card.
    const int id = cards->fieldIndex(CardField::ID);
    cards->setFilter([id](const Table& t, int row) { return toInt(t.storedValue(row, id)) <= 5; });
    cards->setFiltered(true);
    writeText("tail.txt", "9001\r\n");
    writeText("edit.csv", "10;4242;Zed;40\r\n");
    questions.script = {0};
    ASSERT_EQ(exchange.importFromCsv(path("edit.csv")), ImportOutcome::Imported);
    ASSERT_EQ(exchange.appendFromTextFile(path("tail.txt")), ImportOutcome::Imported);
    EXPECT_EQ(slot(10, CardField::CardNoSaved), FieldValue(4242));
    EXPECT_EQ(slot(11, CardField::CardNoSaved), FieldValue(9001)); // after the last card, hidden or not
    EXPECT_TRUE(cards->isFiltered());
    // The filter stays on afterwards and still shows five records.
    EXPECT_EQ(cards->recordCount(), 5);
    expectTableSaved();
}

TEST_F(ExchangeHarness, AnImportThatCannotBeSavedLeavesTheTableAsItWas)
{
    const auto before = rows(*cards);
    ASSERT_TRUE(exchange.exportToCsv(path("cards.csv")));
    // The CSV is replaced by a one-line file so the import has something to change.
    writeText("cards.csv", "1;555;New;40\r\n");
    // The reader's file cannot be replaced any more.
    ASSERT_TRUE(QFile::remove(path("5120.vtd")));
    // A folder in place of the reader's file makes the save fail, after the archive copy has been
    // made.
    ASSERT_TRUE(QDir().mkdir(path("5120.vtd")));
    questions.script = {0};
    EXPECT_EQ(exchange.importFromCsv(path("cards.csv")), ImportOutcome::NotSaved);
    EXPECT_EQ(rows(*cards), before);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(archives("5120").size(), 1); // the archive copy was made first
}

TEST_F(ExchangeHarness, EepExportAndImportKeepThePersons)
{
    ASSERT_TRUE(exchange.exportToEep(path("door.eep")));
    EXPECT_EQ(log.lines, QStringList{"> File door.eep succesfuly created. You can now use it with HLM LUMAR Engine."});
    QFile f(path("door.eep"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 2001); // 2000 lines, each ended by CR LF
    EXPECT_EQ(lines[0], "0100 41 FF FF 00 03 E9 FF FF\r");
    EXPECT_EQ(lines[6], "0130 FF FF FF FF FF FF FF FF\r");
    EXPECT_EQ(lines[1999], "3F78 FF FF FF FF FF FF FF FF\r");

    // Addresses 0105, 0108, 0110 and 3F78 are expected in slots 1, 2, 3 and 2000. 0105 lies
    // between slot 1's 0100 and slot 2's 0108. The line with ff ff ff as card bytes is logged as a
    // wrong card number. The all-upper-case FF line empties slot 3.
    writeText("part.eep", "0105 4a FF FF 00 00 2A FF FF\r\n"
                          "0108 FF FF FF ff ff ff FF FF\r\n"
                          "0110 FF FF FF FF FF FF FF FF\r\n"
                          "3F78 40 FF FF 00 00 01 FF FF\r\n");
    log.lines.clear();
    ASSERT_EQ(exchange.importFromEep(path("part.eep")), ImportOutcome::Imported);
    EXPECT_TRUE(questions.asked().isEmpty()); // ends at the last slot: complete
    EXPECT_EQ(slot(1, CardField::CardNoSaved), FieldValue(42));
    EXPECT_EQ(slot(1, CardField::FuncVEK), FieldValue(QString("4a")));
    // EEP lines carry no person, so the holder stays P1.
    EXPECT_EQ(slot(1, CardField::CardHolder), FieldValue(QString("P1")));
    EXPECT_EQ(slot(2, CardField::CardNoSaved), FieldValue(1002)); // ff ff ff is no card number
    EXPECT_TRUE(isNull(slot(2, CardField::FuncVEK)));
    EXPECT_TRUE(isNull(slot(3, CardField::CardNoSaved)));
    EXPECT_EQ(slot(3, CardField::CardHolder), FieldValue(QString("P3")));
    EXPECT_EQ(slot(4, CardField::CardNoSaved), FieldValue(1004)); // not in the file: kept
    // Slot 2000 takes card 1 from the bytes 00 00 01.
    EXPECT_EQ(slot(2000, CardField::CardNoSaved), FieldValue(1));
    for (int id : {1, 3, 2000})
        EXPECT_EQ(slot(id, CardField::IsCardChanged), FieldValue(true)) << id;
    for (int id : {2, 4}) // as they were
        EXPECT_NE(slot(id, CardField::IsCardChanged), FieldValue(true)) << id;
    // All four lines are taken, although one had a wrong card number. Three slots changed: 1, 3
    // and 2000.
    EXPECT_EQ(log.lines, (QStringList{"> File: part.eep imported.",
                                      "> ERROR: wrong value for card number on line: 2",
                                      "> Import report: 4 lines read, 4 taken, 0 skipped as duplicates, "
                                      "0 skipped as invalid, 0 without a card (empty or heading); "
                                      "3 slots changed."}));
    expectTableSaved();
}

TEST_F(ExchangeHarness, AShortEepFileAsks)
{
    QByteArray text;
    for (int i = 0; i < 1000; ++i)
        text += QStringLiteral("%1 FF FF FF FF FF FF FF FF\r\n").arg(0x100 + 8 * i, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
    writeText("half.eep", text);
    questions.script = {2};
    EXPECT_EQ(exchange.importFromEep(path("half.eep")), ImportOutcome::Stopped);
    ASSERT_EQ(questions.asked().size(), 1);
    // The question quotes the last address text, 2038, and compares the 1000 lines with the
    // table's 2000 records.
    EXPECT_TRUE(questions.asked().first().text.startsWith(
        "Last ID found in file half.eep is: 2038 and file length is 1000 < 2000 records.\r\n"));
    EXPECT_EQ(slot(1, CardField::CardNoSaved), FieldValue(1001));
}

TEST_F(ExchangeHarness, AppendFillsTheSlotsAfterTheLastCard)
{
    // After the byte-order mark come three new cards, then 1004, which slot 4 already holds. Last
    // is 0123, which is stored as 123.
    writeText("list.txt", "\xEF\xBB\xBF" "2001\r\n2002;Key_9\r\n2003;;41\r\n1004\r\n0123\r\n");
    questions.script = {0}; // the duplicate question: import
    ASSERT_EQ(exchange.appendFromTextFile(path("list.txt")), ImportOutcome::Imported);
    // Two dialogs appear: the duplicate question for row 4, then an error box with the total.
    ASSERT_EQ(questions.asked().size(), 2);
    EXPECT_EQ(questions.asked()[0].text, "Duplicate card 1004 found in file list.txt on row: 4\r\n"
                                         "Do you want to import file anyway?\r\n"
                                         "NOTE: duplicate card(s) will not be imported!");
    EXPECT_EQ(questions.asked()[1].kind, "error");
    EXPECT_EQ(questions.asked()[1].text, "Total 1 duplicate cards found and not imported!");
    // The gap at slot 7 stays empty. Appending starts after slot 10, the last card, and fills
    // slots 11 to 14.
    EXPECT_TRUE(isNull(slot(7, CardField::CardNoSaved)));
    EXPECT_EQ(slot(11, CardField::CardNoSaved), FieldValue(2001));
    EXPECT_EQ(slot(12, CardField::CardHolder), FieldValue(QString("Key_9")));
    EXPECT_EQ(slot(13, CardField::FuncVEK), FieldValue(QString("41")));
    EXPECT_EQ(slot(14, CardField::CardNoSaved), FieldValue(123));
    for (int id : {11, 12, 13, 14})
        EXPECT_EQ(slot(id, CardField::IsCardChanged), FieldValue(true)) << id;
    EXPECT_TRUE(isNull(slot(15, CardField::CardNoSaved)));
    EXPECT_EQ(archives("5120").size(), 1);
    EXPECT_EQ(log.lines, QStringList{"> Import report: 5 lines read, 4 taken, 1 skipped as duplicates, "
                                     "0 skipped as invalid, 0 without a card (empty or heading); "
                                     "4 slots changed."});
    expectTableSaved();
}

TEST_F(ExchangeHarness, AppendStopsAtTheEndOfTheTable)
{
    // With a card in slot 1999, only slot 2000 is free. Of the three cards, one is added and two
    // are reported.
    cards->locate(CardField::ID, 1999);
    setFieldValue(*cards, CardField::CardNoSaved, 77);
    writeText("list.txt", "3001\r\n3002\r\n3003\r\n");
    ASSERT_EQ(exchange.appendFromTextFile(path("list.txt")), ImportOutcome::Imported);
    EXPECT_EQ(slot(2000, CardField::CardNoSaved), FieldValue(3001));
    EXPECT_EQ(cards->storedRowCount(), kSmallReaderSlots);
    EXPECT_EQ(questions.askedTexts(), QStringList{"The card table is full: 2 card(s) of the file were not added."});
    EXPECT_TRUE(log.lines.contains("> ERROR: The card table is full: 2 card(s) of the file were not added."));
    expectTableSaved();
}

TEST_F(ExchangeHarness, AppendIntoAnEmptyTableStartsAtSlotOneAndAnExportFileIsQuestioned)
{
    // Door.vtd holds no card, so the append starts at slot 1.
    selectReader("Door.vtd");
    writeText("exported.csv", "VEKSerial;9\r\n\r\nID;CardNoSaved;CardHolder;FuncVEK\r\n1;555;Ann;40\r\n");
    // Answer 2 stops at the export-format question. Answer 0 then reads the file as a simple list
    // anyway.
    questions.script = {2};
    EXPECT_EQ(exchange.appendFromTextFile(path("exported.csv")), ImportOutcome::Stopped);
    EXPECT_EQ(questions.asked().first().kind, "choose");
    EXPECT_TRUE(questions.asked().first().text.startsWith("Format found in file exported.csv is as it was exported"));
    questions.script = {0};
    ASSERT_EQ(exchange.appendFromTextFile(path("exported.csv")), ImportOutcome::Imported);
    // Read as a simple list: the slot ID is the card number, the card number the person.
    EXPECT_EQ(slot(1, CardField::CardNoSaved), FieldValue(1));
    EXPECT_EQ(slot(1, CardField::CardHolder), FieldValue(QString("555")));
}

TEST_F(ExchangeHarness, AddDataTakesOnlyLowerCaseTxtAndCsvNames)
{
    writeText("LIST.TXT", "4001\r\n");
    writeText("list.txt", "4002\r\n");
    // The chooser returns these paths in turn. The upper-case name is ignored and slot 11 stays
    // empty; the lower-case one is appended.
    questions.script = {path("LIST.TXT"), path("list.txt")};
    exchange.appendCardsFromChosenFile();
    EXPECT_TRUE(isNull(slot(11, CardField::CardNoSaved)));
    exchange.appendCardsFromChosenFile();
    EXPECT_EQ(slot(11, CardField::CardNoSaved), FieldValue(4002));
    EXPECT_EQ(questions.asked().first().text, "Add new data from...");
}

TEST_F(ExchangeHarness, VtdImportArchivesReplacesAndMarks)
{
    // The source lies in a separate Door folder. Slot 3 holds 333, and no other slot is given a
    // card.
    QDir().mkpath(path("Door"));
    writeReaderFile(path("Door/other.vtd"), 3, kSmallReaderSlots, [](Table& t) {
        t.locate(CardField::ID, 3);
        setFieldValue(t, CardField::CardNoSaved, 333);
    });
    setFieldValue(*readers, ReaderField::VEKSerial, 1);
    ASSERT_EQ(exchange.importFromVtd(path("Door/other.vtd")), ImportOutcome::Imported);
    // Two message boxes appear. The first gives where the current file was archived, relative to
    // the active folder, and the second where the import came from.
    EXPECT_EQ(questions.askedTexts(),
              (QStringList{"Current file is moved to inactive folder!\r\n../5120/5120_20240305_140709.vtd",
                           "File: other.vtd is imported from folder:\r\n" + path("Door") + "/"}));
    EXPECT_EQ(slot(3, CardField::CardNoSaved), FieldValue(333));
    EXPECT_EQ(slot(3, CardField::IsCardChanged), FieldValue(true));
    // Emptied, so the next update clears it in the reader too.
    EXPECT_TRUE(isNull(slot(1, CardField::CardNoSaved)));
    EXPECT_EQ(slot(1, CardField::IsCardChanged), FieldValue(true));
    EXPECT_NE(slot(11, CardField::IsCardChanged), FieldValue(true));
    // Nine slots changed: slot 3 gets 333, and the other eight cards of the fixture are emptied.
    // Slots that were empty, such as 11, stay unmarked.
    EXPECT_EQ(log.lines, (QStringList{"> File: other.vtd imported.", "> Import report: 9 slots changed."}));
    // The reader keeps its serial number, in its row and in the file's carrier row.
    EXPECT_EQ(slot(1, CardField::VEKSerial), FieldValue(5120));
    EXPECT_EQ(current(ReaderField::VEKSerial), "5120");
    EXPECT_EQ(archives("5120"), QStringList{"5120_20240305_140709.vtd"});
    expectTableSaved();
    // Reloading the folder shows that the serial number reached the file as well.
    load();
    selectReader("5120.vtd");
    EXPECT_EQ(current(ReaderField::VEKSerial), "5120");
}

TEST_F(ExchangeHarness, ABrokenVtdLeavesTheTableAsItWas)
{
    const auto before = rows(*cards);
    QFile source(path("5120.vtd"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The first 5000 bytes of a real reader file cannot be read as a whole table.
    writeText("broken.vtd", source.readAll().left(5000));
    EXPECT_EQ(exchange.importFromVtd(path("broken.vtd")), ImportOutcome::Failed);
    EXPECT_EQ(rows(*cards), before);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(rows(*readReaderFile(path("5120.vtd"))), before);
}

TEST_F(ExchangeHarness, ExportAsTakesTheTypeFromTheExactExtension)
{
    QDir().mkpath(path("5120"));
    // The save dialog gives three answers. An upper-case .VTD is not exported. An .eep copy is
    // written. A .vtd in the reader's archive folder gets the whole table.
    questions.script = {path("5120/copy.VTD"), path("5120/copy.eep"), path("5120/5120.vtd")};
    exchange.exportCardsAs();
    exchange.exportCardsAs();
    exchange.exportCardsAs();
    EXPECT_EQ(questions.asked().first().kind, "save");
    EXPECT_EQ(questions.asked().first().text, "Export file to...");
    EXPECT_FALSE(QFile::exists(path("5120/copy.VTD")));
    EXPECT_TRUE(QFile::exists(path("5120/copy.eep")));
    EXPECT_EQ(rows(*readReaderFile(path("5120/5120.vtd"))), rows(*cards));
    // The exports went to a subfolder, so no folder event is expected and the reader list is
    // unchanged.
    EXPECT_FALSE(state.IgnoreNextFolderEvent); // nothing happened in the active folder
    EXPECT_EQ(readerFiles(), (QStringList{"5120.vtd", "Door.vtd"}));
}

TEST_F(ExchangeHarness, ExportUnderANewNameInTheActiveFolderAddsAReader)
{
    // When the new-file notice appears, the watch delivers the file's arrival. The serial question
    // then finds the new reader already listed.
    questions.onAsked = [this](const ScriptedQuestions::Asked& asked) {
        if (asked.text == "New file is added to active folder!")
            settleWatch();
    };
    // true answers the serial question with yes.
    questions.script = {true};
    ASSERT_TRUE(exchange.exportToVtd(path("2001.vtd"), true));
    EXPECT_EQ(questions.askedTexts(), (QStringList{"New file is added to active folder!",
                                                   "Do you want to also change his serial number to 2001?"}));
    // The new file becomes the selected reader. Its serial, 2001, is taken from the name and stays
    // after a reload.
    EXPECT_EQ(current(ReaderField::VtdFileN), "2001.vtd");
    EXPECT_EQ(current(ReaderField::VEKSerial), "2001");
    EXPECT_EQ(slot(1, CardField::VEKSerial), FieldValue(2001));
    expectTableSaved();
    load();
    selectReader("2001.vtd");
    EXPECT_EQ(current(ReaderField::VEKSerial), "2001");
}

// An import sets for change only the slots whose card number, person or
// function it changed, and keeps the marks set before. Each case exports the
// reader, edits a slot in the table (or not) and imports the export again:
// the import puts that slot back, so it is the one slot it may change. What
// the reader is given the same (a code in another letter case, card 0 for
// an empty slot) is no change.
enum class Format { Csv, Vtd, Eep };
// One parameter set holds a name, a format, the field edited between export and import, the value
// written before the import, the slot, the value exported for that field, and whether the import
// counts as a change.
struct MarkCase {
    const char* name;
    Format format;
    const char* editedField; // nullptr: the table is exported and imported unchanged
    FieldValue editedValue;
    int slot = 5;
    FieldValue exportedValue = {}; // of the edited field, set before the export; null: as the fixture has it
    // false when the import restores a value the reader is given the same way, so no new mark is
    // expected.
    bool changes = true;
};

class ImportMarks : public ExchangeHarness, public ::testing::WithParamInterface<MarkCase> {
protected:
    // Writes exportedValue first when one is given. It then exports to the out folder and, only if
    // the export succeeds, hands over to importBack.
    ImportOutcome exportAndImport(Format format)
    {
        const MarkCase& c = GetParam();
        if (c.editedField && !isNull(c.exportedValue)) {
            EXPECT_TRUE(cards->locate(CardField::ID, c.slot));
            setFieldValue(*cards, c.editedField, c.exportedValue);
        }
        QDir().mkpath(path("out"));
        switch (format) {
        case Format::Csv:
            return exchange.exportToCsv(path("out/c.csv")) ? importBack(format) : ImportOutcome::Failed;
        case Format::Vtd:
            return exchange.exportToVtd(path("out/c.vtd"), false) ? importBack(format) : ImportOutcome::Failed;
        case Format::Eep:
            return exchange.exportToEep(path("out/c.eep")) ? importBack(format) : ImportOutcome::Failed;
        }
        return ImportOutcome::Failed;
    }

    // Overwrites the edited field with editedValue, so the import has exactly that one slot to put
    // back. It then clears the log so that the last line is this import's report.
    ImportOutcome importBack(Format format)
    {
        const MarkCase& c = GetParam();
        if (c.editedField) {
            EXPECT_TRUE(cards->locate(CardField::ID, c.slot));
            setFieldValue(*cards, c.editedField, c.editedValue);
        }
        log.lines.clear();
        switch (format) {
        case Format::Csv:
            return exchange.importFromCsv(path("out/c.csv"));
        case Format::Vtd:
            return exchange.importFromVtd(path("out/c.vtd"));
        case Format::Eep:
            return exchange.importFromEep(path("out/c.eep"));
        }
        return ImportOutcome::Failed;
    }
};

TEST_P(ImportMarks, OnlyChangedSlotsAreMarkedAndEarlierMarksStay)
{
    const MarkCase& c = GetParam();
    // Slot 9 is marked beforehand and must still be marked afterwards.
    ASSERT_TRUE(cards->locate(CardField::ID, 9));
    setFieldValue(*cards, CardField::IsCardChanged, true);

    ASSERT_EQ(exportAndImport(c.format), ImportOutcome::Imported);
    const bool edited = c.editedField != nullptr && c.changes;
    EXPECT_EQ(markedSlots(), edited ? (QList<int>{c.slot, 9}) : QList<int>{9});
    // The report uses the singular for one slot.
    const QString changed = edited ? "1 slot changed" : "0 slots changed";
    const QString report = log.lines.value(log.lines.size() - 1);
    EXPECT_TRUE(report.startsWith("> Import report: ") && report.endsWith(" " + changed + ".")) << report.toStdString();
    // The notice names the imported file and repeats the count.
    EXPECT_EQ(notices.value(notices.size() - 1), QStringLiteral("Import of c.%1: ").arg(
        c.format == Format::Csv ? "csv" : c.format == Format::Vtd ? "vtd" : "eep") + changed);
    expectTableSaved();
}

// Function cases export an upper-case code and edit it to the lower-case one. Card-zero cases give
// card 0 to the empty slot 7. The EEP format has no person case, since its lines carry no person.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImportMarks,
    ::testing::Values(MarkCase{"CsvUnchanged", Format::Csv, nullptr, {}},
                      MarkCase{"CsvCard", Format::Csv, CardField::CardNoSaved, 5005},
                      MarkCase{"CsvPerson", Format::Csv, CardField::CardHolder, QStringLiteral("Q5")},
                      MarkCase{"CsvFunction", Format::Csv, CardField::FuncVEK, QStringLiteral("43")},
                      MarkCase{"CsvFunctionCase", Format::Csv, CardField::FuncVEK, QStringLiteral("4a"), 5,
                               QStringLiteral("4A"), false},
                      MarkCase{"CsvCardZero", Format::Csv, CardField::CardNoSaved, 0, 7, {}, false},
                      MarkCase{"VtdUnchanged", Format::Vtd, nullptr, {}},
                      MarkCase{"VtdCard", Format::Vtd, CardField::CardNoSaved, 5005},
                      MarkCase{"VtdPerson", Format::Vtd, CardField::CardHolder, QStringLiteral("Q5")},
                      MarkCase{"VtdFunction", Format::Vtd, CardField::FuncVEK, QStringLiteral("43")},
                      MarkCase{"VtdFunctionCase", Format::Vtd, CardField::FuncVEK, QStringLiteral("0b"), 5,
                               QStringLiteral("0B"), false},
                      MarkCase{"VtdCardZero", Format::Vtd, CardField::CardNoSaved, 0, 7, {}, false},
                      MarkCase{"EepUnchanged", Format::Eep, nullptr, {}},
                      MarkCase{"EepCard", Format::Eep, CardField::CardNoSaved, 5005},
                      MarkCase{"EepFunction", Format::Eep, CardField::FuncVEK, QStringLiteral("43")},
                      MarkCase{"EepFunctionCase", Format::Eep, CardField::FuncVEK, QStringLiteral("4c"), 5,
                               QStringLiteral("4C"), false},
                      MarkCase{"EepCardZero", Format::Eep, CardField::CardNoSaved, 0, 7, {}, false}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// The append changes the free slots it fills; a list of cards the table holds
// already changes nothing.
TEST_F(ExchangeHarness, AppendMarksTheFilledSlotsAndKeepsEarlierMarks)
{
    // Slot 9 is marked beforehand and must keep its mark through both appends.
    ASSERT_TRUE(cards->locate(CardField::ID, 9));
    setFieldValue(*cards, CardField::IsCardChanged, true);
    questions.script = {0, 0}; // import despite the duplicate, twice
    // 1005 is slot 5's card, so the only line is a duplicate and nothing is taken.
    writeText("same.txt", "1005;P5\r\n");
    EXPECT_EQ(exchange.appendFromTextFile(path("same.txt")), ImportOutcome::NothingTaken);
    EXPECT_EQ(markedSlots(), QList<int>{9});
    EXPECT_TRUE(log.lines.last().endsWith("; 0 slots changed.")) << log.lines.last().toStdString();

    // The duplicate is skipped again, but 4242 fills slot 11, the first slot after the last card.
    writeText("one.txt", "1005;P5\r\n4242;Ann\r\n");
    ASSERT_EQ(exchange.appendFromTextFile(path("one.txt")), ImportOutcome::Imported);
    EXPECT_EQ(markedSlots(), (QList<int>{9, 11}));
    EXPECT_TRUE(log.lines.last().endsWith("; 1 slot changed.")) << log.lines.last().toStdString();
    EXPECT_EQ(notices.last(), "Import of one.txt: 1 slot changed");
}
} // namespace

TEST_F(ExchangeHarness, AChangeByAnotherProgramIsNeitherOverwrittenNorLost)
{
    // Another program changes the reader's file after the window loaded it.
    auto other = readReaderFile(path("5120.vtd"));
    // Slot 20 gets a card in the file only. The table in memory, loaded earlier, still has it
    // empty.
    other->locate(CardField::ID, 20);
    setFieldValue(*other, CardField::CardNoSaved, 4242);
    ASSERT_TRUE(saveTable(*other, path("5120.vtd")).ok);

    writeText("list.txt", "3001\r\n");
    // The save sees that the file differs from what was loaded. It refuses with that error and
    // rolls the append back.
    EXPECT_EQ(exchange.appendFromTextFile(path("list.txt")), ImportOutcome::NotSaved);
    EXPECT_EQ(errors, QStringList{vtd::changedByAnotherProgram(path("5120.vtd"))});
    EXPECT_EQ(slot(11, CardField::CardNoSaved), FieldValue()); // rolled back
    EXPECT_EQ(readReaderFile(path("5120.vtd"))->storedValue(19, cards->fieldIndex(CardField::CardNoSaved)),
              FieldValue(4242));

    // Selected again, the reader's cards hold that change and take the next.
    selectReader("Door.vtd");
    // Selecting the reader again reloads its file. Slot 20's card is now the last one, so 3001
    // goes into slot 21, which is stored row 20.
    selectReader("5120.vtd");
    ASSERT_EQ(exchange.appendFromTextFile(path("list.txt")), ImportOutcome::Imported);
    const auto saved = readReaderFile(path("5120.vtd"));
    EXPECT_EQ(saved->storedValue(19, cards->fieldIndex(CardField::CardNoSaved)), FieldValue(4242));
    EXPECT_EQ(saved->storedValue(20, cards->fieldIndex(CardField::CardNoSaved)), FieldValue(3001));
}

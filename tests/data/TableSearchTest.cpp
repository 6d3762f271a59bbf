// The search boxes' search over small reader and card tables: one table of
// cases, each a search from a given current row with the row it ends on and
// the rows the table's row-change reaction saw on the way.
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/TableSearch.h"
#include "support/QtPrinters.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>

namespace {

// Four readers; null where a field is left out.
std::unique_ptr<Table> readerTable()
{
    using namespace ReaderField;
    auto readers = makeReaderTable();
    readers->appendRecord({{VtdFileN, QString("A1.vtd")}, {VEKSerial, 1001}, {Version, 0x206}, {ASAdr, 5},
                           {RelayT, 6}, {REX, 2}, {MasterCard, QString("12AB")}, {Note, QString("Front door")},
                           {IsStandalone, 1}, {DevMode, 0}, {ChangeParam, false}});
    readers->appendRecord({{VtdFileN, QString("B2.vtd")}, {VEKSerial, 2002}, {Version, 0}, {ASAdr, 15},
                           {RelayT, 5}, {REX, 0}, {MasterCard, QString("99")}, {IsStandalone, 0}, {DevMode, 1},
                           {ChangeParam, true}});
    readers->appendRecord({{VtdFileN, QString("a3.vtd")}, {VEKSerial, 3003}, {Version, 0x210}, {ASAdr, 1},
                           {REX, 1}, {MasterCard, QString("12ab")}, {Note, QString("back DOOR")},
                           {IsStandalone, 0}, {DevMode, 0}, {ChangeParam, false}});
    readers->appendRecord({{VtdFileN, QString("C4.vtd")}, {VEKSerial, 4004}, {ASAdr, 0}, {RelayT, 7}});
    return readers;
}

// Slots 1 to 20; a few hold values.
std::unique_ptr<Table> cardTable()
{
    using namespace CardField;
    auto cards = makeCardTable();
    for (qint32 id = 1; id <= 20; ++id) {
        RecordValues row{{ID, id}, {IsCardChanged, false}};
        if (id == 3)
            row.push_back({CardNoSaved, 1234});
        if (id == 4)
            row.push_back({CardNoRead, 5123});
        if (id == 6)
            row.push_back({CardNoRead, 1234});
        if (id == 7)
            row.push_back({CardHolder, QString("ANNA Berg")});
        if (id == 8)
            row.push_back({FuncVEK, QString("4A")});
        if (id == 9)
            row = {{ID, id}, {IsCardChanged, true}};
        if (id == 10)
            row = {{ID, id}}; // IsCardChanged null
        cards->appendRecord(row);
    }
    return cards;
}

struct SearchCase {
    const char* name;
    bool readers; // else cards
    const char* item;
    const char* text;
    const char* from;     // the key field's text of the row current before the search
    const char* expected; // ... after it
    SearchOutcome outcome;
    QStringList seen;     // the rows the row-change reaction ran for, in order
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}

const SearchOutcome Found = SearchOutcome::Found;
const SearchOutcome NotFound = SearchOutcome::NotFound;
const SearchOutcome NotANumber = SearchOutcome::NotANumber;

const SearchCase kCases[] = {
    // File names A1.vtd, B2.vtd, a3.vtd: "A" from B2 finds a3, and again wraps to A1.
    {"FileNameIgnoresCase", true, "File name (*.vtd)", "A", "B2.vtd", "a3.vtd", Found, {"a3.vtd"}},
    {"FileNameWrapsToTheFirstRow", true, "File name (*.vtd)", "A", "a3.vtd", "A1.vtd", Found, {"A1.vtd", "A1.vtd"}},
    // The only match, when current, is left and found again through the wrap...
    {"OnlyMatchMovesAwayAndBack", true, "File name (*.vtd)", "b2", "B2.vtd", "B2.vtd", Found, {"A1.vtd", "B2.vtd"}},
    // ...unless it is the first row: then nothing moves and nothing is said.
    {"OnlyMatchOnTheFirstRowStays", true, "File name (*.vtd)", "a1", "A1.vtd", "A1.vtd", NotFound, {}},
    // No match anywhere moves nothing: the next command works on the row the operator had.
    {"NoMatchMovesNothing", true, "File name (*.vtd)", "zz", "a3.vtd", "a3.vtd", NotFound, {}},
    {"SerialContainsFromTheNextRow", true, "VEK serial", "00", "A1.vtd", "B2.vtd", Found, {"B2.vtd"}},
    {"VersionFromDottedText", true, "Version", "2.0.6", "B2.vtd", "A1.vtd", Found, {"A1.vtd", "A1.vtd"}},
    {"VersionHexParts", true, "Version", "2.1.0", "A1.vtd", "a3.vtd", Found, {"a3.vtd"}},
    // Two parts give the key 0, which finds version 0 (B2), never a null version (C4).
    {"VersionOfTwoPartsIsZero", true, "Version", "2.0", "a3.vtd", "B2.vtd", Found, {"A1.vtd", "B2.vtd"}},
    {"AsAddressIsEqualNotContains", true, "AS address", "5", "a3.vtd", "A1.vtd", Found, {"A1.vtd", "A1.vtd"}},
    {"AsAddressOne", true, "AS address", "1", "A1.vtd", "a3.vtd", Found, {"a3.vtd"}},
    {"RelayTimeInSecondsTimesTwo", true, "Relay time", "3", "B2.vtd", "A1.vtd", Found, {"A1.vtd", "A1.vtd"}},
    // An empty box (or any non-number) searches nothing and moves nothing.
    {"RelayTimeEmptyIsNotANumber", true, "Relay time", "", "B2.vtd", "B2.vtd", NotANumber, {}},
    {"RelayTimeTextIsNotANumber", true, "Relay time", "3s", "B2.vtd", "B2.vtd", NotANumber, {}},
    {"RexEqual", true, "REX function", "0", "A1.vtd", "B2.vtd", Found, {"B2.vtd"}},
    {"MasterCardKeepsLetterCase", true, "Master card", "ab", "A1.vtd", "a3.vtd", Found, {"a3.vtd"}},
    {"MasterCardUpperCase", true, "Master card", "AB", "a3.vtd", "A1.vtd", Found, {"A1.vtd", "A1.vtd"}},
    {"NoteIgnoresCase", true, "Note", "door", "A1.vtd", "a3.vtd", Found, {"a3.vtd"}},
    {"NotCheckALine", true, "NOT Check A-line", "1", "B2.vtd", "A1.vtd", Found, {"A1.vtd", "A1.vtd"}},
    {"ReaderMode", true, "Reader mode", "1", "A1.vtd", "B2.vtd", Found, {"B2.vtd"}},
    {"ParamsSetForChangeOne", true, "Params set for change", "1", "A1.vtd", "B2.vtd", Found, {"B2.vtd"}},
    // Anything but exactly "1" searches for false.
    {"ParamsSetForChangeOtherIsFalse", true, "Params set for change", "11", "B2.vtd", "a3.vtd", Found, {"a3.vtd"}},

    // ID 12: 1 and 2 are shorter than the text, 10 and 11 do not begin with it.
    {"IdBeginsWith", false, "ID", "12", "5", "12", Found, {"12"}},
    // The ID search starts at the first row, not after the current one.
    {"IdStartsAtTheFirstRow", false, "ID", "1", "5", "1", Found, {"1"}},
    {"CardSavedContains", false, "Card saved", "23", "1", "3", Found, {"3"}},
    // 5123 contains 12 but does not begin with it.
    {"CardReadBeginsWith", false, "Card read", "12", "1", "6", Found, {"6"}},
    {"PersonIgnoresCase", false, "Person", "anna", "1", "7", Found, {"7"}},
    {"FunctionCodeIgnoresCase", false, "R/Card function", "4a", "1", "8", Found, {"8"}},
    {"CardSetForChange", false, "Card set for change", "1", "1", "9", Found, {"9"}},
    // False matches false, never null (slot 10).
    {"CardNotSetForChange", false, "Card set for change", "2", "9", "11", Found, {"11"}},
};

class dataTableSearchCases : public ::testing::TestWithParam<SearchCase> {};

TEST_P(dataTableSearchCases, EndsOnTheExpectedRow)
{
    const SearchCase& c = GetParam();
    auto table = c.readers ? readerTable() : cardTable();
    const QString key = c.readers ? ReaderField::VtdFileN : CardField::ID;
    const QList<SearchField>& fields = c.readers ? readerSearchFields() : cardSearchFields();
    const SearchField* field = searchFieldByItem(fields, c.item);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(table->locate(key, QString(c.from)));

    QStringList seen;
    table->setRowChangeReaction([&] { seen << table->asText(key); });
    EXPECT_EQ(findRow(*table, *field, c.text), c.outcome);
    EXPECT_EQ(table->asText(key), c.expected);
    EXPECT_EQ(seen, c.seen);
}

INSTANTIATE_TEST_SUITE_P(, dataTableSearchCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(dataTableSearchFields, ItemsDigitsOnlyAndHintsOfBothLists)
{
    QStringList readerItems, readerDigits, cardItems, cardDigits;
    for (const SearchField& f : readerSearchFields()) {
        readerItems << f.item;
        if (f.digitsOnly)
            readerDigits << f.item;
    }
    for (const SearchField& f : cardSearchFields()) {
        cardItems << f.item;
        if (f.digitsOnly)
            cardDigits << f.item;
    }
    EXPECT_EQ(readerItems, QStringList({"File name (*.vtd)", "VEK serial", "Version", "AS address", "Relay time",
                                        "REX function", "Master card", "Note", "NOT Check A-line", "Reader mode",
                                        "Params set for change"}));
    EXPECT_EQ(readerDigits, QStringList({"VEK serial", "AS address", "Relay time", "REX function", "Master card",
                                         "NOT Check A-line", "Reader mode", "Params set for change"}));
    EXPECT_EQ(cardItems, QStringList({"ID", "Card saved", "Card read", "Person", "R/Card function",
                                      "Card set for change"}));
    EXPECT_EQ(cardDigits, QStringList({"ID", "Card saved", "Card read", "Card set for change"}));

    const QString boolean = "[0] = False\r\n[1] = True";
    EXPECT_EQ(searchFieldByItem(readerSearchFields(), "REX function")->hint,
              "[0] = Door open sensor\r\n[1] = Light switch protocol\r\n[2] = Door opener protocol\r\n"
              "[3] = Control function 3");
    EXPECT_EQ(searchFieldByItem(readerSearchFields(), "NOT Check A-line")->hint, boolean);
    EXPECT_EQ(searchFieldByItem(readerSearchFields(), "Params set for change")->hint, boolean);
    EXPECT_EQ(searchFieldByItem(cardSearchFields(), "Card set for change")->hint, boolean);
    EXPECT_TRUE(searchFieldByItem(cardSearchFields(), "R/Card function")->hint.startsWith("[4x] = R True\r\n"));
    EXPECT_TRUE(searchFieldByItem(cardSearchFields(), "ID")->hint.isEmpty());
    EXPECT_EQ(searchFieldByItem(cardSearchFields(), "id"), nullptr);
}

TEST(dataTableSearch, VersionFromText)
{
    const std::pair<const char*, qint32> cases[] = {
        {"2.0.6", 0x206}, {"2.1.3", 0x213}, {"1.10.0", 0x1A0}, {"2.0.6.9", 0x206}, {"02.00.06", 0x206},
        {"2.0", 0},       {"", 0},          {"2.x.6", 0},       {"2..6", 0},         {"-2.0.6", 0},
    };
    for (const auto& [text, version] : cases)
        EXPECT_EQ(VersionFromText(text), version) << text;
}

TEST(dataTableSearch, RelayTimeThatIsNoNumberSaysSoInTheLog)
{
    auto readers = readerTable();
    const SearchField* relay = searchFieldByItem(readerSearchFields(), "Relay time");
    RecordingLog log;
    EXPECT_EQ(findRow(*readers, *relay, "", &log), NotANumber);
    EXPECT_EQ(log.lines, QStringList{"> ERROR: Relay time: \"\" is not a whole number, nothing is searched!"});
    log.lines.clear();
    EXPECT_EQ(findRow(*readers, *relay, "3", &log), Found);
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST(dataTableSearch, EmptyTableFindsNothing)
{
    auto readers = makeReaderTable();
    EXPECT_EQ(findRow(*readers, readerSearchFields().first(), "A"), NotFound);
    EXPECT_EQ(readers->recNo(), 0);
}

} // namespace

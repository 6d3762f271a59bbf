// Reading the plan's text table: every fault named by line and column, and
// an import that fails changes nothing.
#include "PlanHarness.h"

#include "plan/CardNumberText.h"

#include <random>

namespace {

// Five fixed columns come first, then the doors Front (column 6) and Back (column 7). Lines and
// columns count from 1.
const QByteArray kHeader = "Card Number\tPerson\tFrom\tTo\tNote\tFront\tBack\n";

struct TextFault {
    const char* name;
    QByteArray text;
    PlanTextFormat format;
    int line, column;
    const char* says;
};

void PrintTo(const TextFault& f, std::ostream* os)
{
    *os << f.name;
}

class PlanTextFaults : public ::testing::TestWithParam<TextFault> {};

// Each fault must come back as a PlanTextError at the given line and column, with the given words
// in its message.
TEST_P(PlanTextFaults, AreNamedByLineAndColumn)
{
    const TextFault& f = GetParam();
    const auto parsed = parsePlanText(f.text, f.format);
    const auto* error = std::get_if<PlanTextError>(&parsed);
    ASSERT_NE(error, nullptr) << "read without a fault";
    EXPECT_EQ((std::pair{error->line, error->column}), (std::pair{f.line, f.column})) << error->text().toStdString();
    EXPECT_TRUE(error->message.contains(QLatin1String(f.says))) << error->message.toStdString();
}

// Builds the header plus count rows, each a numbered card granted at Front with the default code.
QByteArray manyRows(int count)
{
    QByteArray text = kHeader;
    for (int i = 1; i <= count; ++i)
        text += QByteArray::number(i) + "\t\t\t\t\tY\t\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanTextFaults,
    ::testing::Values(
        TextFault{"FixedColumnMissing", "Card Number\tPerson\tTo\n", PlanTextFormat::Tsv, 1, 3, "\"From\""},
        TextFault{"DoorColumnTwice", "card number\tPERSON\tfrom\tto\tnote\tFront\tfr ont\n", PlanTextFormat::Tsv, 1,
                  7, "column 6"},
        TextFault{"DuplicateCard", kHeader + "100\t\t\t\t\tY\t\n\n123\t\t\t\t\t\t\n0/100\t\t\t\t\t\t\n",
                  PlanTextFormat::Tsv, 5, 1, "line 2"},
        TextFault{"CardOutOfRange", kHeader + "16777215\t\t\t\t\t\t\n", PlanTextFormat::Tsv, 2, 1, "range"},
        TextFault{"FacilityOutOfRange", kHeader + "256/1\t\t\t\t\t\t\n", PlanTextFormat::Tsv, 2, 1, "facility"},
        TextFault{"BadDate", kHeader + "100\t\t2026-02-30\t\t\t\t\n", PlanTextFormat::Tsv, 2, 3, "no date"},
        TextFault{"ToBeforeFrom", kHeader + "100\t\t2026-03-02\t2026-03-01\t\t\t\n", PlanTextFormat::Tsv, 2, 4, "before"},
        TextFault{"BadCode", kHeader + "100\t\t\t\t\t\t50\n", PlanTextFormat::Tsv, 2, 7, "function code"},
        TextFault{"BadUtf8", kHeader + "100\tJ\xF6rg\t\t\t\t\t\n", PlanTextFormat::Tsv, 2, 2, "UTF-8"},
        TextFault{"Nul", kHeader + "100\t\t\t\tno" + QByteArray(1, '\0') + "te\t\t\n", PlanTextFormat::Tsv, 2, 5,
                  "control character"},
        TextFault{"HugeLine", kHeader + "100\t" + QByteArray(10 * 1024 * 1024, 'a') + "\n", PlanTextFormat::Tsv, 2, 0,
                  "longer than"},
        TextFault{"TooManyRows", manyRows(100000), PlanTextFormat::Tsv, kMaxPlanCards + 2, 0, "more than"},
        TextFault{"MoreValuesThanColumns", kHeader + "100\t\t\t\t\t\t\tY\n", PlanTextFormat::Tsv, 2, 8, "more values"},
        TextFault{"UnclosedQuote", "Card Number;Person;From;To;Note\n100;\"Anna;;;\n", PlanTextFormat::Csv, 2, 2,
                  "quoted"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanText, ReadsWhatItWritesInBothFormats)
{
    PlanTable table;
    table.doorNames = QStringList{"Front", "Back door"};
    // A person containing the separator and quotes, and a door name with a space, must survive
    // writing and reading. The codes map a door index to a code.
    PlanCard card{8117717, "Smith; \"Jo\"", QDate(2026, 1, 1), {}, "note", {{0, "40"}, {1, "0A"}}};
    table.cards << card;
    for (PlanTextFormat format : {PlanTextFormat::Tsv, PlanTextFormat::Csv}) {
        const auto parsed = parsePlanText(writePlanText(table, format), format);
        ASSERT_TRUE(std::holds_alternative<PlanTable>(parsed)) << std::get<PlanTextError>(parsed).text().toStdString();
        EXPECT_EQ(std::get<PlanTable>(parsed).doorNames, table.doorNames);
        EXPECT_EQ(std::get<PlanTable>(parsed).cards, table.cards);
    }
    // A CSV from elsewhere: commas, a byte order mark, CR LF, "Y" for the default code.
    const auto other = parsePlanText("\xEF\xBB\xBF" "Card Number,Person,From,To,Note,Front\r\n123:56789,Bo,,,,y\r\n",
                                     PlanTextFormat::Csv);
    // 123:56789 is 123*65536+56789 = 8117717, and a lowercase y stands for code 40 at Front.
    ASSERT_TRUE(std::holds_alternative<PlanTable>(other));
    EXPECT_EQ(std::get<PlanTable>(other).cards.value(0), (PlanCard{8117717, "Bo", {}, {}, {}, {{0, "40"}}}));
}

TEST(PlanText, CardNumbersAsPrintedOnTheCard)
{
    // The printed form is facility/number or facility:number, worth facility*65536 + number.
    // Spaces around it are ignored.
    EXPECT_EQ(parseCardNumber("123/56789"), 123 * 65536 + 56789);
    EXPECT_EQ(parseCardNumber(" 123:56789 "), 123 * 65536 + 56789);
    EXPECT_EQ(parseCardNumber("16777214"), 16777214);
    EXPECT_EQ(parseCardNumber("255/65535"), std::nullopt); // FFFFFF marks an empty slot
    // 0 is refused, since the range starts at 1.
    EXPECT_EQ(parseCardNumber("0"), std::nullopt);
    // The number part must fit 0-65535, and 70000 does not.
    EXPECT_EQ(parseCardNumber("12/70000"), std::nullopt);
    // Both forms are printed together: 8117717 splits back into 123/56789.
    EXPECT_EQ(cardNumberBothForms(8117717), "8117717 (123/56789)");
}

// Every fault of the table, and a door the folder does not have, changes nothing.
TEST(PlanImport, AFaultyTableChangesNothing)
{
    PlanHarness plan;
    plan.door("Front", 1001, {});
    plan.door("Back", 1002, {});
    QString error;
    ASSERT_TRUE(plan.service().init(false, &error)) << error.toStdString();
    // The first import puts card 100 in with the default code at Front and 41 at Back.
    ASSERT_TRUE(plan.service().importText(kHeader + "100\tAnna\t\t\t\tY\t41\n", PlanTextFormat::Tsv, &error));
    const auto before = plan.store().read(&error);
    const auto historyBefore = plan.service().history(std::nullopt, &error);

    // The same card appears twice in one table.
    EXPECT_FALSE(plan.service().importText(kHeader + "200\t\t\t\t\tY\t\n200\t\t\t\t\t\t\n", PlanTextFormat::Tsv, &error));
    EXPECT_EQ(error, "line 3, column 1: card 200 is on line 2 already");
    // Side is a door column with no file in the folder.
    EXPECT_FALSE(plan.service().importText("Card Number\tPerson\tFrom\tTo\tNote\tFront\tSide\n200\t\t\t\t\tY\tY\n",
                                           PlanTextFormat::Tsv, &error));
    EXPECT_TRUE(error.startsWith("line 1, column 7: no door \"Side\"")) << error.toStdString();
    EXPECT_FALSE(plan.service().importText(kHeader + "300\tJo\u00EBl\t\t\t\t\t\n400\t\u0141ukasz\t\t\t\tY\t\n",
                                           PlanTextFormat::Tsv, &error));
    EXPECT_TRUE(error.startsWith("line 3, column 2: the person \"\u0141ukasz\"")) << error.toStdString();

    // None of the three failed imports left cards or history behind.
    EXPECT_EQ(plan.store().read(&error)->cards, before->cards);
    EXPECT_EQ(plan.service().history(std::nullopt, &error)->size(), historyBefore->size());
}

} // namespace

namespace {

// The rule of the fuzz target (tests/fuzz/FuzzPlanText.cpp) over a fixed
// series of mutations of a valid table: a fault, or a table that is written
// and read back unchanged.
TEST(PlanText, MutatedTablesAreRefusedOrReadBackUnchanged)
{
    // Two valid rows: one with a from date, a note and both door codes, and one in facility/number
    // form with a to date.
    const QByteArray seed = kHeader + "100\tAnna\t2026-01-01\t\tnote\tY\t41\n123/56789\tBob\t\t2030-12-31\t\t\t0A\n";
    // The fixed seed makes the 3000 mutated tables the same on every run.
    std::mt19937 random(35);
    // The bytes inserted or written over: the separators of both formats, quote, line ends,
    // digits, card and date punctuation, Y, A, a NUL and non-ASCII bytes.
    const QByteArray alphabet("\t;,\"\n\r 0123456789/:-YA\x00\xC3\xA9\xFF", 29);
    int tables = 0;
    for (int i = 0; i < 3000; ++i) {
        QByteArray text = seed;
        // Each table gets 1 to 4 edits, each at a position from 0 to the size, so an insert can
        // also append.
        for (int edits = 1 + int(random() % 4); edits > 0; --edits) {
            const qsizetype at = qsizetype(random() % std::uint32_t(text.size() + 1));
            const char c = alphabet[qsizetype(random() % std::uint32_t(alphabet.size()))];
            switch (random() % 3) {
            case 0: text.insert(at, c); break;
            // Removes 1 to 8 bytes; at the very end nothing is removed.
            case 1: text.remove(at, 1 + qsizetype(random() % 8)); break;
            // An overwrite needs an existing byte, hence the guard for a position equal to the
            // size.
            default: if (at < text.size()) text[at] = c;
            }
        }
        for (PlanTextFormat format : {PlanTextFormat::Tsv, PlanTextFormat::Csv}) {
            const auto parsed = parsePlanText(text, format);
            // A fault must carry a message and is not checked further.
            if (const auto* error = std::get_if<PlanTextError>(&parsed)) {
                EXPECT_FALSE(error->message.isEmpty());
                continue;
            }
            ++tables;
            const PlanTable& table = std::get<PlanTable>(parsed);
            // A table that was read must be written and read back with the same cards and door
            // names.
            const auto again = parsePlanText(writePlanText(table, format), format);
            ASSERT_TRUE(std::holds_alternative<PlanTable>(again)) << text.toStdString();
            EXPECT_EQ(std::get<PlanTable>(again).cards, table.cards) << text.toStdString();
            EXPECT_EQ(std::get<PlanTable>(again).doorNames, table.doorNames) << text.toStdString();
        }
    }
    EXPECT_GT(tables, 100); // the mutations reach the writer, not only the faults
}

} // namespace

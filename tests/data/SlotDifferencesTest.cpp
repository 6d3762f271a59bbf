#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/SlotDifferences.h"
#include "data/FieldOperations.h"

#include <gtest/gtest.h>

namespace {
// A slot holding a card, with the default function code "40" unless one is given.
SlotContent card(const char* number, const char* function = "40")
{
    return {QString::fromLatin1(number), QString::fromLatin1(function)};
}
// A slot with no card and no function code.
const SlotContent Empty{};

// Joins the line of each difference with "|". A line reads slot;first card;second card;kind, and
// slot numbers start at 1.
std::string lines(const QList<SlotDifference>& differences)
{
    QStringList out;
    for (const SlotDifference& d : differences)
        out << differenceLine(d);
    return out.join(QLatin1Char('|')).toStdString();
}
} // namespace

TEST(dataSlotDifferences, EachKindOfDifferenceGivesItsLine)
{
    struct Case {
        const char* name;
        SlotContents first;
        SlotContents second;
        bool withFunctions;
        std::string expected;
    };
    // Function codes are compared only when withFunctions is set, and case is ignored. An empty
    // code differs from "40", but the codes of empty slots are not compared. A shorter list counts
    // as empty slots up to the longer one.
    const Case cases[] = {
        {"both empty", {}, {}, true, ""},
        {"equal", {card("7"), Empty, card("9")}, {card("7"), Empty, card("9")}, true, ""},
        {"add", {Empty, card("5")}, {card("4"), card("5")}, true, "1;;4;add"},
        {"remove", {card("4"), card("5")}, {Empty, card("5")}, true, "1;4;;remove"},
        {"change", {card("4")}, {card("8")}, true, "1;4;8;change"},
        {"function", {card("4", "41")}, {card("4", "40")}, true, "1;4;4;function"},
        {"function not compared", {card("4", "41")}, {card("4", "40")}, false, ""},
        {"function case", {card("4", "4a")}, {card("4", "4A")}, true, ""},
        {"reader has no code", {card("4", "")}, {card("4", "40")}, true, "1;4;4;function"},
        {"function of an empty slot", {card("", "FF")}, {card("", "40")}, true, ""},
        {"second longer", {card("1")}, {card("1"), Empty, card("3")}, true, "3;;3;add"},
        {"first longer", {card("1"), Empty, card("3")}, {card("1")}, true, "3;3;;remove"},
        {"in slot order",
         {card("1"), card("2"), Empty, card("4", "41")},
         {Empty, card("9"), card("3"), card("4")},
         true,
         "1;1;;remove|2;2;9;change|3;;3;add|4;4;4;function"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(compareSlots(c.first, c.second, c.withFunctions)), c.expected) << c.name;
}

TEST(dataSlotDifferences, SummaryCountsAFunctionDifferenceAsAChange)
{
    // Slot 1 is a removal, slot 2 a change, slot 3 an addition and slot 4 a function difference.
    const auto differences = compareSlots({card("1"), card("2"), Empty, card("4", "41")},
                                          {Empty, card("9"), card("3"), card("4")}, true);
    // The function difference at slot 4 joins the change at slot 2, giving 2 to change.
    EXPECT_EQ(differenceSummary(differences, QStringLiteral("the reader")),
              "4 slots differ: 1 to add to the reader, 1 to remove from the reader, 2 to change in the reader");
    EXPECT_EQ(differenceSummary({}, QStringLiteral("the file")),
              "0 slots differ: 0 to add to the file, 0 to remove from the file, 0 to change in the file");
}

TEST(dataSlotDifferences, ConsequencesNameWhatAnUpdateDoesToTheReader)
{
    // The counts are ordered add, remove, change and read as written, deleted and overwritten.
    // Lines come in the order deleted, written, overwritten, a count of 0 gives no line, and a
    // count of 1 uses "card".
    EXPECT_EQ(updateConsequences({0, 5, 0}, QStringLiteral("74565")), QStringList{"5 cards will be deleted from reader 74565"});
    EXPECT_EQ(updateConsequences({1, 1, 2}, QStringLiteral("9")),
              (QStringList{"1 card will be deleted from reader 9", "1 card will be written to reader 9",
                           "2 cards will be overwritten on reader 9"}));
    EXPECT_TRUE(updateConsequences({}, QStringLiteral("9")).isEmpty());
}

TEST(dataSlotDifferences, SlotsOfATableAreWhatAnUpdateWritesAndWhatWasRead)
{
    auto cards = makeCardTable();
    appendEmptyCardSlots(*cards, 1, 6);
    // Locates the slot and sets one field, stopping the test if either step fails.
    auto set = [&](qint32 id, const char* field, const FieldValue& value) {
        ASSERT_TRUE(cards->locate(CardField::ID, id));
        ASSERT_TRUE(setFieldValue(*cards, field, value));
    };
    set(2, CardField::CardNoSaved, 500);
    set(2, CardField::FuncVEK, QStringLiteral("4b"));
    set(3, CardField::CardNoSaved, 0);  // 0 is no card
    set(4, CardField::CardNoSaved, 77); // no function code: the default
    set(6, CardField::FuncVEK, QStringLiteral("41")); // a code without a card ends nothing
    set(1, CardField::CardNoRead, 12);
    set(5, CardField::CardNoRead, 13);

    // The saved slots end at the last slot with a card number (slot 4 here). A card number of 0
    // counts as empty, a missing code gives "40", and codes come out in upper case.
    const SlotContents saved = savedSlots(*cards);
    ASSERT_EQ(saved.size(), 4);
    EXPECT_EQ(saved[0].card, "");
    EXPECT_EQ(saved[1].card, "500");
    EXPECT_EQ(saved[1].function, "4B");
    EXPECT_EQ(saved[2].card, "");
    EXPECT_EQ(saved[3].function, "40");

    // Read slots take their numbers from CardNoRead and their codes from the list given, in upper
    // case.
    const auto read = readSlots(*cards, 5, {"41", "", "", "", "4a"});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 5);
    EXPECT_EQ((*read)[0].card, "12");
    EXPECT_EQ((*read)[0].function, "41");
    EXPECT_EQ((*read)[4].card, "13");
    EXPECT_EQ((*read)[4].function, "4A");
    // A slot the table has no row for cannot be accounted for.
    EXPECT_FALSE(readSlots(*cards, 7, {}));
}

/*
 * Tests how the last used card slot is found and written back as text, and how a click on the
 * last-card label moves to a row. Finding the slot must keep the current row, and a label that
 * names no slot must leave the cursor where it was.
 */
#include "data/CardTable.h"
#include "data/LastCardId.h"
#include "data/NewCardFile.h"
#include "data/FieldOperations.h"

#include <gtest/gtest.h>

TEST(dataLastCardId, LastUsedSlotIsTheLastRowWithACardNumber)
{
    auto cards = makeCardTable();
    fillNewCardTable(*cards);
    // A new file holds no card number, so the result is 0.
    EXPECT_EQ(lastUsedSlot(*cards), 0);

    cards->locate(CardField::ID, 1500);
    setFieldValue(*cards, CardField::CardNoSaved, 4711);
    cards->locate(CardField::ID, 1800);
    // Slot 1800 holds 0, which counts as no card, so slot 1500 stays the last used slot.
    setFieldValue(*cards, CardField::CardNoSaved, 0); // 0 counts as empty
    cards->locate(CardField::ID, 7);
    EXPECT_EQ(lastUsedSlot(*cards), 1500);
    EXPECT_EQ(updateLastSavedCardId(*cards), "1500");
    // Searching for the last slot must leave the cursor on slot 7.
    EXPECT_EQ(cards->asInt(CardField::ID), 7);
}

TEST(dataLastCardId, LabelClickLocatesTheIdOrIdOneForZero)
{
    auto cards = makeCardTable();
    appendEmptyCardSlots(*cards, 1, 20);
    struct Case {
        QString label;
        bool located;
        qint32 idAfter;
    };
    // A label of "0" goes to ID 1. "?" is not a number, and 99 lies past the 20 slots, so both
    // fail.
    const Case cases[] = {{"12", true, 12}, {"0", true, 1}, {"?", false, 1}, {"99", false, 1}};
    for (const Case& c : cases) {
        cards->last();
        // Failing cases start on the first row, so ID 1 afterwards shows the cursor was not moved.
        if (!c.located)
            cards->first();
        EXPECT_EQ(goToLastCardRow(*cards, c.label), c.located) << c.label.toStdString();
        EXPECT_EQ(cards->asInt(CardField::ID), c.idAfter) << c.label.toStdString();
    }
}

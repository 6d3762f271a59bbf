/*
 * Checks how a card slot becomes the hex record written to a reader. slotRecord builds the
 * 16-character record, and slotWords splits its first 12 characters into three words.
 * slotWriteRefusal returns the error message for card numbers and function codes that may not be
 * written. The record and words for an erased slot are checked too.
 */
#include "link/WriteSlotData.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(WriteSlotData, SlotRecordsAndWords)
{
    struct Case {
        CardSlot slot;
        bool deleteRun;
        const char* record;
    };
    // The layout, from the cases: the function code in upper case, then FFFF, then the card as 6
    // hex digits, then FFFF; 1193046 is 0x123456. An empty code becomes 40, and card 0 or an empty
    // card writes FFFFFF. In a delete run a slot without a card is all F, while a slot with a card
    // keeps its code.
    const Case cases[] = {
        {{1, "1193046", "41"}, false, "41FFFF123456FFFF"},
        {{1, "1", "00"}, false, "00FFFF000001FFFF"},
        {{1, "16777214", "4f"}, false, "4FFFFFFFFFFEFFFF"},
        {{1, "", ""}, false, "40FFFFFFFFFFFFFF"},      // no card, default function
        {{1, "0", "05"}, false, "05FFFFFFFFFFFFFF"},
        {{1, "", "42"}, true, "FFFFFFFFFFFFFFFF"},     // delete run: a slot without a card
        {{1, "0", ""}, true, "FFFFFFFFFFFFFFFF"},
        {{1, "1193046", "41"}, true, "41FFFF123456FFFF"}, // a card keeps its code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_FALSE(slotWriteRefusal(c.slot));
        const QString record = slotRecord(c.slot, c.deleteRun);
        EXPECT_EQ(record, c.record);
        const SlotWords words = slotWords(c.slot, c.deleteRun);
        // The three words cover only the first 12 characters; the trailing FFFF is not part of
        // them.
        EXPECT_EQ(words.part1 + words.part2 + words.part3, record.left(12));
        EXPECT_EQ(words.part1.size(), 4);
        EXPECT_EQ(words.part2.size(), 4);
    }
    EXPECT_EQ(deletedSlotRecord(), "FFFFFFFFFFFFFFFF");
    const SlotWords erased = deletedSlotWords();
    EXPECT_EQ(erased.part1 + erased.part2 + erased.part3, "FFFFFFFFFFFF");
}

TEST(WriteSlotData, ValuesNoReaderMayTakeAreRefused)
{
    struct Case {
        const char* cardNo;
        const char* func;
        const char* refusal; // nullptr: may be written
    };
    // Cards 1 to 16777214 (0xFFFFFE) are taken, and so is an empty card. The codes taken here
    // start with 0 or 4 and have two hex digits in either case. 1A, 8A and FF are refused although
    // they are hex. Slot id 9 appears in each message.
    const Case cases[] = {
        {"16777214", "41", nullptr},
        {"1", "0F", nullptr},
        {"", "", nullptr},
        {"0", "4a", nullptr},
        {"16777215", "41", "> ERROR: Slot 9 not written, card number 16777215 is outside 1-16777214!"},
        {"16777216", "41", "> ERROR: Slot 9 not written, card number 16777216 is outside 1-16777214!"},
        {"-1", "41", "> ERROR: Slot 9 not written, card number -1 is outside 1-16777214!"},
        {"12x", "41", "> ERROR: Slot 9 not written, card number 12x is outside 1-16777214!"},
        {"5", "FF", "> ERROR: Slot 9 not written, function code \"FF\" is not valid!"},
        {"5", "8A", "> ERROR: Slot 9 not written, function code \"8A\" is not valid!"},
        {"5", "4G", "> ERROR: Slot 9 not written, function code \"4G\" is not valid!"},
        {"5", "4", "> ERROR: Slot 9 not written, function code \"4\" is not valid!"},
        {"5", "401", "> ERROR: Slot 9 not written, function code \"401\" is not valid!"},
        {"5", "1A", "> ERROR: Slot 9 not written, function code \"1A\" is not valid!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cardNo) + "/" + c.func);
        const auto refusal = slotWriteRefusal(CardSlot{9, c.cardNo, c.func});
        // An empty optional means the slot may be written. value_or gives a placeholder to compare
        // when a refusal was expected but none came.
        if (c.refusal)
            EXPECT_EQ(refusal.value_or("<written>"), c.refusal);
        else
            EXPECT_FALSE(refusal) << refusal->toStdString();
    }
}

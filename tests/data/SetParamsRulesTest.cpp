/*
 * Tests the input rules of the parameter dialog. These cover the length checks on the four free
 * protocols, the master-card limit, key filters and the text left after a paste. They also cover
 * the relay and REX choice lists and the texts shown for reader status and versions. Each check
 * returns a message or nothing, and nullopt means the input passes.
 */
#include "data/SetParamsRules.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(SetParamsRules, FreeProtocolsAreEmptyOrOfFourOrEightCharacters)
{
    struct Case {
        std::array<QString, 4> prots;
        const char* message; // nullptr: passes
    };
    // A free protocol must be empty or hold 4 or 8 characters. When several fail, only the
    // lowest-numbered one is reported.
    const Case cases[] = {
        {{"", "", "", ""}, nullptr},
        {{"12AB", "0012ABCD", "", "FFFF"}, nullptr},
        {{"12ABCD", "", "", ""}, "Irregular length of Free protokol 1!"},
        {{"12AB", "", "ABC", ""}, "Irregular length of Free protokol 3!"},
        {{"1", "", "", "123456789"}, "Irregular length of Free protokol 1!"}, // the first that fails
        {{"", "", "", "123456789"}, "Irregular length of Free protokol 4!"},
    };
    for (const Case& c : cases) {
        const auto message = checkFreeProt(c.prots);
        if (c.message)
            EXPECT_EQ(message.value_or("<passes>"), c.message);
        else
            EXPECT_FALSE(message);
    }
}

TEST(SetParamsRules, MasterCardIsEmptyOrBelow16777215)
{
    // An empty master card passes, and so do values up to 16777214; 16777215 and above fail, with
    // the input repeated in the message.
    EXPECT_FALSE(checkMaxValMasterCard(""));
    EXPECT_FALSE(checkMaxValMasterCard("16777214"));
    EXPECT_FALSE(checkMaxValMasterCard("1"));
    EXPECT_EQ(checkMaxValMasterCard("16777215").value_or(""),
              "Irregular value of Master card [max. 16777215]! Input: 16777215");
    EXPECT_EQ(checkMaxValMasterCard("99999999").value_or(""),
              "Irregular value of Master card [max. 16777215]! Input: 99999999");
}

TEST(SetParamsRules, KeyFilters)
{
    // Hex letters are turned to upper case, while digits and backspace pass unchanged; any other
    // key is dropped.
    EXPECT_EQ(freeProtKey(u'a').value_or(u'?'), u'A');
    EXPECT_EQ(freeProtKey(u'F').value_or(u'?'), u'F');
    EXPECT_EQ(freeProtKey(u'7').value_or(u'?'), u'7');
    EXPECT_EQ(freeProtKey(u'\b').value_or(u'?'), u'\b');
    for (QChar dropped : {u'g', u'G', u'z', u' ', u'-'})
        EXPECT_FALSE(freeProtKey(dropped)) << int(dropped.unicode());

    EXPECT_TRUE(masterCardKeyPasses(u'5', ""));
    EXPECT_TRUE(masterCardKeyPasses(u'0', "1"));
    // A zero is refused while the text is still empty, so a number cannot start with 0; backspace
    // always passes.
    EXPECT_FALSE(masterCardKeyPasses(u'0', "")); // no leading zero
    EXPECT_FALSE(masterCardKeyPasses(u'a', "1"));
    EXPECT_TRUE(masterCardKeyPasses(u'\b', "1"));
    // A master card of "0" is shown as empty.
    EXPECT_EQ(masterCardText("0"), "");
    EXPECT_EQ(masterCardText("10"), "10");
}

TEST(SetParamsRules, PastedFreeProtocolTextKeepsWhatTypedKeysWouldGive)
{
    EXPECT_EQ(freeProtText("1a2b"), "1A2B");
    // Blanks, non-hex letters, dashes, tab and even backspace are dropped from pasted text.
    // "hello" keeps only its e, as "E".
    EXPECT_EQ(freeProtText("12 3g-4\tF\b"), "1234F");
    EXPECT_EQ(freeProtText("hello"), "E");
}

TEST(SetParamsRules, ListsAndLabels)
{
    const QStringList relay = relayTimeTexts();
    // 31 entries from 0 to 15 in steps of 0.5 with a decimal comma, so index i reads i / 2; index
    // 29, for example, gives "14,5".
    ASSERT_EQ(relay.size(), 31);
    EXPECT_EQ(relay[0], "0");
    EXPECT_EQ(relay[1], "0,5");
    EXPECT_EQ(relay[29], "14,5");
    EXPECT_EQ(relay[30], "15");
    EXPECT_EQ(rexTexts(), QStringList({"Door open sensor", "Light switch protocol", "Door opener protocol",
                                       "Control function 3"}));
    // The extra tab appears from version 518 on.
    EXPECT_FALSE(showsAdditionalTab(517));
    EXPECT_TRUE(showsAdditionalTab(518));
    EXPECT_EQ(readerStatusText("ONLINE"),
              "Reader appears to be online. All changes to parameters will be sent to VEK!");
    EXPECT_TRUE(readerStatusText("OFFLINE").startsWith("Reader appears to be offline."));
}

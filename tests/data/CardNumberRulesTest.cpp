// The card numbers "Change card" accepts and how a pasted number is read.
#include "data/CardNumberRules.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// Card numbers are accepted from 1 to 16777214, written in decimal. A plus sign and leading zeros
// are dropped from the plain text, and signs below 1, hex, fractions and stray characters are
// refused.
TEST(CardNumberRules, ValidNumbersAreOneUpToButNotTheEmptySlotMark)
{
    struct Case {
        const char* text;
        const char* plain; // nullptr: refused
    };
    // For each case, isValidCardNo must agree with whether cardNoText gives a value.
    for (const Case& c : {Case{"1", "1"}, Case{"16777214", "16777214"}, Case{"+42", "42"}, Case{"042", "42"},
                          Case{"16777215", nullptr}, Case{"99999999", nullptr}, Case{"0", nullptr},
                          Case{"-5", nullptr}, Case{"", nullptr}, Case{"12a", nullptr}, Case{"$FF", nullptr},
                          Case{"1.5", nullptr}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isValidCardNo(c.text), c.plain != nullptr);
        EXPECT_EQ(cardNoText(c.text), c.plain ? std::optional<QString>(c.plain) : std::nullopt);
    }
}

// A paste is read as decimal, as hex after "$", "0x" or "0X", or with surrounding blanks trimmed.
// Decimals range up to 2147483647 and hex up to $FFFFFFFF (4294967295). Anything else yields
// nullopt, and the paste is left as it was.
TEST(CardNumberRules, APastedNumberGoesInAsPlainDecimal)
{
    struct Case {
        const char* clipboard;
        const char* pasted; // nullptr: pasted unchanged
    };
    // A hex prefix with no digits, a sign after the prefix, or two prefixes together are all
    // refused, as are values past either limit.
    for (const Case& c : {Case{"0042", "42"}, Case{"$FF", "255"}, Case{"0xff", "255"}, Case{"0X12D687", "1234567"},
                          Case{" 123 ", "123"}, Case{"-5", "-5"}, Case{"2147483647", "2147483647"},
                          Case{"$FFFFFFFF", "4294967295"}, Case{"2147483648", nullptr}, Case{"$100000000", nullptr},
                          Case{"$", nullptr}, Case{"0x", nullptr}, Case{"$-5", nullptr}, Case{"0x+5", nullptr},
                          Case{"$0x5", nullptr}, Case{"12ab", nullptr}, Case{"Holder", nullptr}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.clipboard);
        EXPECT_EQ(pastedNumberAsDecimal(c.clipboard),
                  c.pasted ? std::optional<QString>(c.pasted) : std::nullopt);
    }
}

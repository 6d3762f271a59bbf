/*
 * Checks the hex and binary text helpers together with the parameter-word helpers: padding of hex
 * text, strict hex parsing, conversion between hex and bits, version text, and splitting free
 * protocols and master card numbers into two four-digit words. binToHex reports bad input through
 * a ScriptedQuestions object, so the tests can see exactly what the user would have been asked.
 */
#include "support/QtPrinters.h"

#include "common/ScriptedQuestions.h"
#include "link/HexText.h"
#include "link/ParamWords.h"

#include <gtest/gtest.h>

// The width is only a minimum: short values get leading zeros, long ones are never cut, and -1
// prints as its 32-bit pattern.
TEST(HexText, HexTextPadsToAMinimumWidth)
{
    EXPECT_EQ(hexText(0x205, 3), "205");
    EXPECT_EQ(hexText(5, 4), "0005");
    EXPECT_EQ(hexText(0x12345, 3), "12345");
    EXPECT_EQ(hexText(0xabc, 0), "ABC");
    EXPECT_EQ(hexText(-1, 0), "FFFFFFFF");
}

// Only plain hex digits of either case are read. An empty text, a sign, a 0x prefix or a leading
// space gives no value at all.
TEST(HexText, HexToIntAcceptsOnlyHexDigits)
{
    struct Case {
        QString text;
        std::optional<qint64> value;
    };
    const Case cases[] = {
        {"1a", 26},           {"FFFFFF", 16777215}, {"0000", 0},       {"", std::nullopt},
        {"12G", std::nullopt}, {"-1", std::nullopt}, {"0x1", std::nullopt}, {" 1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexToInt(c.text), c.value) << c.text.toStdString();
    EXPECT_EQ(hexToDecText("FFFFFF"), QString("16777215"));
    EXPECT_EQ(hexToDecText("X"), std::nullopt);
}

// hexToBin writes four bits per hex digit. binToHex pads on the left to whole groups of four, so
// 101 is read as 0101, which is 5. A valid input asks no question.
TEST(HexText, HexToBinAndBack)
{
    ScriptedQuestions questions;
    EXPECT_EQ(hexToBin("28"), QString("00101000"));
    EXPECT_EQ(hexToBin("a"), QString("1010"));
    EXPECT_EQ(hexToBin("Z"), std::nullopt);
    EXPECT_EQ(binToHex("00101000", questions), "28");
    EXPECT_EQ(binToHex("10011000", questions), "98");
    EXPECT_EQ(binToHex("101", questions), "5"); // padded on the left
    EXPECT_TRUE(questions.asked().isEmpty());
}

// Any character other than 0 or 1 gives an empty result and exactly one error question.
TEST(HexText, BinToHexRefusesOtherCharacters)
{
    ScriptedQuestions questions;
    EXPECT_EQ(binToHex("1021", questions), "");
    ASSERT_EQ(questions.asked().size(), 1);
    EXPECT_EQ(questions.asked().at(0).kind, "error");
    EXPECT_EQ(questions.asked().at(0).text, "This is not binary number!");
}

// Each hex digit of the value becomes one decimal field: 0x20A gives 2.0.10 and 0xC gives 0.0.12,
// while 0 gives an empty text.
TEST(HexText, VersionTextWritesEachDigitAsADecimalNumber)
{
    EXPECT_EQ(versionText(0), "");
    EXPECT_EQ(versionText(0x205), "2.0.5");
    EXPECT_EQ(versionText(0x20A), "2.0.10");
    EXPECT_EQ(versionText(0xC), "0.0.12");
}

// Only texts of four or eight characters are split. Four go into the second word behind 0000,
// eight are cut in half, and any other length gives two 0000 words.
TEST(ParamWords, SplitFreeProtocols)
{
    struct Case {
        QString text;
        QString half1, half2;
    };
    const Case cases[] = {
        {"12AB", "0000", "12AB"},
        {"0012ABCD", "0012", "ABCD"},
        {"", "0000", "0000"},
        {"123", "0000", "0000"},
        {"12345", "0000", "0000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitFreeProt(c.text, 1), c.half1) << c.text.toStdString();
        EXPECT_EQ(splitFreeProt(c.text, 2), c.half2) << c.text.toStdString();
    }
}

// The decimal number becomes six hex digits over two words: 1193046 is 0x123456, giving 0012 and
// 3456.
TEST(ParamWords, splitMasterCard)
{
    EXPECT_EQ(splitMasterCard("1193046", 1), QString("0012"));
    EXPECT_EQ(splitMasterCard("1193046", 2), QString("3456"));
    EXPECT_EQ(splitMasterCard("255", 1), QString("0000"));
    EXPECT_EQ(splitMasterCard("255", 2), QString("00FF"));
    EXPECT_EQ(splitMasterCard("", 1), QString("0000"));
    EXPECT_EQ(splitMasterCard("", 2), QString("0000"));
    // Would not fit into the three bytes of the block.
    EXPECT_EQ(splitMasterCard("16777216", 2), std::nullopt);
    EXPECT_EQ(splitMasterCard("12a", 1), std::nullopt);
}

// The eight digits are read as a signed 32-bit number. A leading 0000 word is dropped, and a zero
// result gives an empty protocol.
TEST(ParamWords, freeProtFromWords)
{
    struct Case {
        QString words;
        std::optional<QString> prot;
    };
    const Case cases[] = {
        {"000012AB", QString("12AB")},
        {"0012ABCD", QString("0012ABCD")},
        {"7FFFFFFF", QString("7FFFFFFF")},
        {"00000000", QString()},
        {"80000000", QString()}, // negative as a signed 32-bit number
        {"FFFFFFFF", QString()}, // erased memory
        {"0000GGGG", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(freeProtFromWords(c.words), c.prot) << c.words.toStdString();
}

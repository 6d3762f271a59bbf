/*
 * Checks the number text helpers and the parameter-word helpers: minimum-width hex text, strict
 * hex parsing and hex-to-decimal text, conversion between hex and binary, version text, and the
 * splitting of free protocols and master card numbers into two four-digit words. Wrong binary
 * input is reported through ScriptedQuestions, so each test can check whether a question was asked
 * and what it said.
 */
#include "support/QtPrinters.h"

#include "common/ScriptedQuestions.h"
#include "link/NumberText.h"
#include "link/ParamWords.h"

#include <gtest/gtest.h>

// Leading zeros fill up to the width, longer values keep all their digits, and -1 shows its 32-bit
// pattern.
TEST(NumberText, HexTextPadsToAMinimumWidth)
{
    EXPECT_EQ(hexText(0x205, 3), "205");
    EXPECT_EQ(hexText(5, 4), "0005");
    EXPECT_EQ(hexText(0x12345, 3), "12345");
    EXPECT_EQ(hexText(0xabc, 0), "ABC");
    EXPECT_EQ(hexText(-1, 0), "FFFFFFFF");
}

// Anything but bare hex digits, including an empty text, a sign, a 0x prefix or a space, gives no
// value.
TEST(NumberText, HexToIntAcceptsOnlyHexDigits)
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
    EXPECT_EQ(HexToDecText("FFFFFF"), QString("16777215"));
    EXPECT_EQ(HexToDecText("X"), std::nullopt);
}

// Each hex digit gives four bits. A short bit string is padded on the left, so 101 becomes 0101,
// which is 5. No question is asked for valid input.
TEST(NumberText, HexToBinAndBack)
{
    ScriptedQuestions questions;
    EXPECT_EQ(HexToBin("28"), QString("00101000"));
    EXPECT_EQ(HexToBin("a"), QString("1010"));
    EXPECT_EQ(HexToBin("Z"), std::nullopt);
    EXPECT_EQ(BinToHex("00101000", questions), "28");
    EXPECT_EQ(BinToHex("10011000", questions), "98");
    EXPECT_EQ(BinToHex("101", questions), "5"); // padded on the left
    EXPECT_TRUE(questions.asked().isEmpty());
}

// A digit other than 0 or 1 makes the result empty and asks exactly one error question.
TEST(NumberText, BinToHexRefusesOtherCharacters)
{
    ScriptedQuestions questions;
    EXPECT_EQ(BinToHex("1021", questions), "");
    ASSERT_EQ(questions.asked().size(), 1);
    EXPECT_EQ(questions.asked().at(0).kind, "error");
    EXPECT_EQ(questions.asked().at(0).text, "This is not binary number!");
}

// Every hex digit turns into one decimal field, so 0x20A is 2.0.10 and 0xC is 0.0.12, while 0
// gives an empty text.
TEST(NumberText, VersionTextWritesEachDigitAsADecimalNumber)
{
    EXPECT_EQ(VersionText(0), "");
    EXPECT_EQ(VersionText(0x205), "2.0.5");
    EXPECT_EQ(VersionText(0x20A), "2.0.10");
    EXPECT_EQ(VersionText(0xC), "0.0.12");
}

// A four-character text lands in the second word after 0000, an eight-character one is halved, and
// every other length gives zeros in both words.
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
        EXPECT_EQ(SplitFreeProt(c.text, 1), c.half1) << c.text.toStdString();
        EXPECT_EQ(SplitFreeProt(c.text, 2), c.half2) << c.text.toStdString();
    }
}

// 1193046 is 0x123456, so the first word is 0012 and the second is 3456, and 255 fits in the
// second word alone.
TEST(ParamWords, SplitMasterCard)
{
    EXPECT_EQ(SplitMasterCard("1193046", 1), QString("0012"));
    EXPECT_EQ(SplitMasterCard("1193046", 2), QString("3456"));
    EXPECT_EQ(SplitMasterCard("255", 1), QString("0000"));
    EXPECT_EQ(SplitMasterCard("255", 2), QString("00FF"));
    EXPECT_EQ(SplitMasterCard("", 1), QString("0000"));
    EXPECT_EQ(SplitMasterCard("", 2), QString("0000"));
    // Would not fit into the three bytes of the block.
    EXPECT_EQ(SplitMasterCard("16777216", 2), std::nullopt);
    EXPECT_EQ(SplitMasterCard("12a", 1), std::nullopt);
}

// The words are taken as one signed 32-bit number. A leading 0000 word is dropped, zero gives an
// empty protocol, and non-hex digits give no value.
TEST(ParamWords, FreeProtFromWords)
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
        EXPECT_EQ(FreeProtFromWords(c.words), c.prot) << c.words.toStdString();
}

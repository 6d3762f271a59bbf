/*
 * Checks the conversion both ways between ParamBlockValues and the 16 four-digit hex words of a
 * reader's parameter block, using one set of values and its expected words. Decoding depends on
 * the reader version, because the reader-mode values are read only above 0x205. The words come
 * either from eight HLM:BUS entries or from one M:BUS block. Values that cannot be written raise a
 * question through ScriptedQuestions and give no block.
 */
#include "support/QtPrinters.h"

#include "common/ScriptedQuestions.h"
#include "link/ParamBlock.h"

#include <gtest/gtest.h>

namespace {

constexpr int Version205 = 0x205; // 517: no reader-mode byte yet
constexpr int Version206 = 0x206;

ParamBlockValues documentedValues()
{
    ParamBlockValues v;
    v.ASAdr = 5;
    v.RelayT = 6;
    v.REX = 2;
    v.FuncVEK_RcvOpenDoor = true;
    v.FreeProt1 = "12AB";
    v.FreeProt3 = "0012ABCD";
    v.MasterCard = "1193046";
    v.DevMode = 1;      // "reader"
    v.IsStandalone = 1; // "NOT check A-line"
    v.DevMode_MSB = 1;  // "MSB"
    return v;
}

// FreeProt1 fills words 4 and 5, FreeProt3 fills words 8 and 9, and the master card 1193046, which
// is 0x123456, fills words 13 and 14. Word 3 carries the reader-mode values.
const QStringList DocumentedWords = {"0005", "0602", "0028", "9800", "0000", "12AB",
                                     "0000", "0000", "0012", "ABCD", "0000", "0000",
                                     "0000", "0012", "3456", "0000"};

// FreeProt2 and FreeProt4 are compared too; documentedValues leaves them unset, so a decode must
// give them empty.
void expectSameValues(const ParamBlockValues& a, const ParamBlockValues& b)
{
    EXPECT_EQ(a.ASAdr, b.ASAdr);
    EXPECT_EQ(a.RelayT, b.RelayT);
    EXPECT_EQ(a.REX, b.REX);
    EXPECT_EQ(a.FuncVEK_RcvOpenDoor, b.FuncVEK_RcvOpenDoor);
    EXPECT_EQ(a.DevMode, b.DevMode);
    EXPECT_EQ(a.DevMode_MSB, b.DevMode_MSB);
    EXPECT_EQ(a.IsStandalone, b.IsStandalone);
    EXPECT_EQ(a.FreeProt1, b.FreeProt1);
    EXPECT_EQ(a.FreeProt2, b.FreeProt2);
    EXPECT_EQ(a.FreeProt3, b.FreeProt3);
    EXPECT_EQ(a.FreeProt4, b.FreeProt4);
    EXPECT_EQ(a.MasterCard, b.MasterCard);
}

} // namespace

TEST(ParamBlock, EncodesTheDocumentedExample)
{
    ScriptedQuestions questions;
    EXPECT_EQ(encodeParamBlock(documentedValues(), questions), DocumentedWords);
    EXPECT_TRUE(questions.asked().isEmpty());
}

TEST(ParamBlock, DecodesWhatWasEncoded)
{
    const auto decoded = decodeParamBlock(DocumentedWords, Version206);
    ASSERT_TRUE(decoded);
    expectSameValues(*decoded, documentedValues());
    EXPECT_EQ(decoded->FreeProt1, "12AB");     // from 0000 12AB
    EXPECT_EQ(decoded->FreeProt3, "0012ABCD"); // first word not 0000
    EXPECT_EQ(decoded->FreeProt2, "");
}

// With a 0x205 reader the reader-mode values stay 0 although word 3 is set, while the other fields
// still decode.
TEST(ParamBlock, ReaderModeOnlyAfterVersion205)
{
    const auto decoded = decodeParamBlock(DocumentedWords, Version205);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->DevMode, 0);
    EXPECT_EQ(decoded->DevMode_MSB, 0);
    EXPECT_EQ(decoded->IsStandalone, 0);
    EXPECT_TRUE(decoded->FuncVEK_RcvOpenDoor);
}

// Erased words decode as empty protocols, a master card of 0xFFFFFF = 16777215, and an ASAdr of
// 255.
TEST(ParamBlock, ErasedMemoryReadsAsNoProtocolAndNoMasterCardNumber)
{
    const QStringList erased(16, "FFFF");
    const auto decoded = decodeParamBlock(erased, Version206);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->FreeProt1, "");
    EXPECT_EQ(decoded->FreeProt4, "");
    EXPECT_EQ(decoded->MasterCard, "16777215");
    EXPECT_EQ(decoded->ASAdr, 255);
}

// An HLM:BUS read gives eight entries of two words each, and M:BUS gives all 16 words as one
// 64-character text. An entry of the wrong length, or a block one character short, gives no words.
TEST(ParamBlock, ReadBlocksOfBothBusesGiveTheSameWords)
{
    QStringList entries;
    for (int k = 0; k < 8; ++k)
        entries << DocumentedWords[2 * k] + DocumentedWords[2 * k + 1];
    EXPECT_EQ(paramWordsFromHlmEntries(entries), DocumentedWords);
    EXPECT_EQ(paramWordsFromMbusBlock(DocumentedWords.join("")), DocumentedWords);

    entries[3] = "123";
    EXPECT_EQ(paramWordsFromHlmEntries(entries), std::nullopt);
    EXPECT_EQ(paramWordsFromMbusBlock(QString(63, '0')), std::nullopt);
}

// One non-hex digit in any word refuses the whole block.
TEST(ParamBlock, UnreadableBlockIsNotDecoded)
{
    QStringList words = DocumentedWords;
    words[1] = "06G2";
    EXPECT_EQ(decodeParamBlock(words, Version206), std::nullopt);
}

// Unset reader-mode values encode as zero bits in word 3 without asking any question.
TEST(ParamBlock, MissingReaderModeValuesAreWrittenAsZero)
{
    ParamBlockValues v = documentedValues();
    v.DevMode.reset();
    v.DevMode_MSB.reset();
    v.IsStandalone.reset();
    ScriptedQuestions questions;
    const auto words = encodeParamBlock(v, questions);
    ASSERT_TRUE(words);
    EXPECT_EQ(words->at(3), "0000");
    EXPECT_TRUE(questions.asked().isEmpty());
}

// DevMode is written as a single bit, so the value 2 is refused with the binary error question. A
// master card above 0xFFFFFF, such as 99999999, is refused as well.
TEST(ParamBlock, ValuesThatCannotBeWrittenRefuseTheBlock)
{
    ScriptedQuestions questions;
    ParamBlockValues badMode = documentedValues();
    badMode.DevMode = 2;
    EXPECT_EQ(encodeParamBlock(badMode, questions), std::nullopt);
    EXPECT_EQ(questions.askedTexts(), QStringList({"This is not binary number!"}));

    ParamBlockValues badMaster = documentedValues();
    badMaster.MasterCard = "99999999";
    EXPECT_EQ(encodeParamBlock(badMaster, questions), std::nullopt);
}

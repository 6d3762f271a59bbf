/*
 * Pins down the low-level text rules the three parsers share. These cover field splitting, strict
 * 32-bit number parsing, storable card values, line splitting and joining, byte order mark
 * handling, a line-count limit on reading, and the refusal of control characters. Each test is a
 * table or a short run of direct checks, with no state kept between them.
 */
#include "support/QtPrinters.h"
#include "exchange/CardValueRules.h"
#include "exchange/CsvFormat.h"
#include "exchange/EepFormat.h"
#include "exchange/SimpleAppend.h"
#include "exchange/ImportTextRules.h"
#include "common/SeparatedField.h"
#include "exchange/TextLines.h"

#include <QBuffer>

#include <gtest/gtest.h>

TEST(exchangeImportTextRules, GetFieldCountsFromOneAndAddsNoFieldForATrailingSeparator)
{
    // Fields count from 1, so ";x" has an empty first field. Asking for field 0 or for one past
    // the end yields an empty string.
    struct Case {
        const char* text;
        int n;
        const char* field;
    } cases[] = {
        {"1;2;3", 3, "3"},   {"1;2;3", 4, ""},     {"3.1;1234;", 2, "1234"}, {"3.1;", 2, ""},
        {"3.1;1234;", 3, ""}, {"", 1, ""},         {";x", 1, ""},           {";x", 2, "x"},
        {"5;1;An;n;41", 4, "n"}, {"a;b", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(separatedField(QString::fromUtf8(c.text), QLatin1Char(';'), c.n), QString::fromUtf8(c.field))
            << c.text << " field " << c.n;
}

TEST(exchangeImportTextRules, WholeNumbersAreStrictDecimalThatFit32Bits)
{
    // Only ASCII decimal digits with an optional sign and leading zeros are taken, and only within
    // qint32. Spaces, a $ prefix, a full-width digit and 2147483648 all give nullopt.
    struct Case {
        const char* text;
        std::optional<qint32> value;
    } cases[] = {
        {"123", 123},        {"0123", 123},   {"-5", -5},         {"+7", 7},
        {"2147483647", 2147483647},           {"-2147483648", std::numeric_limits<qint32>::min()},
        {"2147483648", std::nullopt},         {"99999999999999999999", std::nullopt},
        {"", std::nullopt},  {"-", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
        {"12a", std::nullopt}, {"$1F", std::nullopt}, {"１", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseWholeNumber32(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(exchangeImportTextRules, FunctionCodesAndCardNumbersAReaderCanStore)
{
    // A function code must be exactly two hexadecimal digits in either case, and 80 and FF are
    // refused. A card number must lie between 1 and 16777214.
    for (const char* good : {"40", "4F", "4a", "00", "0f"})
        EXPECT_TRUE(isStorableFuncCode(QString::fromLatin1(good))) << good;
    for (const char* bad : {"80", "FF", "ff", "4G", "4", "400", "", " 4"})
        EXPECT_FALSE(isStorableFuncCode(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(isStorableCardNumber(0));
    EXPECT_TRUE(isStorableCardNumber(1));
    EXPECT_TRUE(isStorableCardNumber(16777214));
    EXPECT_FALSE(isStorableCardNumber(16777215));
    EXPECT_FALSE(isStorableCardNumber(-1));
}

TEST(exchangeTextLines, LinesEndAtCrLfLfOrCrAndAFinalEndAddsNoLine)
{
    // CR LF, LF and CR each end a line, and a final line end adds no empty line. joinCrLfLines
    // ends every line with CR LF, the last one included.
    EXPECT_EQ(splitTextLines("a\r\nb\r\n"), (QStringList{"a", "b"}));
    EXPECT_EQ(splitTextLines("a\r\n\r\nb"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(splitTextLines("a\nb\rc"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(splitTextLines("\r\n"), (QStringList{""}));
    EXPECT_TRUE(splitTextLines("").isEmpty());
    EXPECT_EQ(joinCrLfLines({"a", ""}), QString("a\r\n\r\n"));
}

TEST(exchangeTextLines, AByteOrderMarkIsSkipped)
{
    EXPECT_EQ(decodeUtf8Text("\xEF\xBB\xBF" "Ann\xC3\xA9"), QString::fromUtf8("Ann\xC3\xA9"));
    EXPECT_EQ(decodeUtf8Text("x"), QString("x"));
    EXPECT_EQ(decodeLocalText("\xEF\xBB\xBF" "0100 40"), QString("0100 40"));
    EXPECT_EQ(decodeLocalText("0100 40"), QString("0100 40"));
}

TEST(exchangeTextLines, AFileWithMoreLinesThanAllowedIsNotReadOn)
{
    // With a limit of three lines, a file of up to three lines comes back unchanged. A fourth
    // line, even an empty one, makes the result empty.
    const struct {
        QByteArray bytes;
        bool taken;
    } cases[] = {
        {"a\r\nb\r\nc\r\n", true}, // CR LF is one line end
        {"a\nb\rc", true},
        {"a\r\nb\r\nc\r\nd", false},
        {"\n\n\n\n", false},
    };
    for (const auto& c : cases) {
        QBuffer in;
        in.setData(c.bytes);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const auto read = readAtMostLines(in, 3);
        EXPECT_EQ(read.has_value(), c.taken) << c.bytes.toStdString();
        if (read) {
            EXPECT_EQ(*read, c.bytes);
        }
    }
}

TEST(exchangeControlCharacters, ALineHoldingOneIsRefusedInEveryFormat)
{
    // A NUL would cut the stored person short ("Per" of "Per\0son").
    const QString refused = QStringLiteral("> ERROR: line 1 cannot be read and is skipped.");
    for (const QChar control : {QChar(0), QChar(0x01), QChar(u'\t'), QChar(0x1F)}) {
        SCOPED_TRACE(int(control.unicode()));
        const ParsedImport csv = parseCardsCsv({QStringLiteral("5;12345;Per") + control + QStringLiteral("son;41")});
        EXPECT_TRUE(csv.changes.empty());
        EXPECT_EQ(csv.report.invalid, 1);
        EXPECT_EQ(csv.log, QStringList{refused});

        const ParsedImport eep = parseCardsEep({QStringLiteral("0100 40 FF FF 12 34 56 FF FF") + control});
        EXPECT_TRUE(eep.changes.empty());
        EXPECT_EQ(eep.log, QStringList{refused});

        const AppendPlan plan = planAppend({QStringLiteral("900;Per") + control + QStringLiteral("son")}, {}, 10);
        EXPECT_TRUE(plan.cards.empty());
        EXPECT_EQ(plan.report.invalid, 1);
        EXPECT_EQ(plan.log, QStringList{refused});
    }
    // 0x20 and above stay text.
    EXPECT_EQ(parseCardsCsv({QStringLiteral("5;12345;Per son~\u00e9;41")}).changes.size(), 1u);
}

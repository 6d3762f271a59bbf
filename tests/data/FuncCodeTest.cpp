/*
 * Tests the two-digit function codes: how a code is split into the R flag and a function number,
 * and how one is built back. Also covered are the texts that card and reader rows calculate from
 * stored fields, along with the function list and hint texts. The helpers build a one-row table,
 * set one stored field, and read a calculated field through shown(), so that null and boolean
 * values compare as plain strings.
 */
#include "data/CardTable.h"
#include "data/FuncCode.h"
#include "data/ReaderTable.h"
#include "data/ReaderTexts.h"

#include <gtest/gtest.h>

namespace {
// Maps null to "null" and a bool to "R on"/"R off", so every calculated value compares as text.
QString shown(const FieldValue& v)
{
    if (isNull(v))
        return "null";
    if (const bool* b = std::get_if<bool>(&v))
        return *b ? "R on" : "R off";
    return toText(v);
}

QString split(const QString& code)
{
    const FuncCode c = splitFuncCode(code);
    return QString("%1 %2").arg(c.rActive ? "R on" : "R off").arg(c.funcNo);
}

// FuncR_str and FuncVEK_str of a card row with this FuncVEK.
QString cardCalc(const FieldValue& funcVek)
{
    // A fresh card table with ID 1 and only FuncVEK set, so both calculated fields depend on that
    // code alone.
    auto cards = makeCardTable();
    cards->appendRecord({{CardField::ID, 1}, {CardField::FuncVEK, funcVek}});
    return shown(cards->value(CardField::FuncR_str)) + " | " + shown(cards->value(CardField::FuncVEK_str));
}

// A calculated field of a reader row with one stored field set.
QString readerCalc(const char* field, const FieldValue& value, const char* calculated)
{
    auto readers = makeReaderTable();
    readers->appendRecord({{field, value}});
    return shown(readers->value(calculated));
}
} // namespace

TEST(dataFuncCode, CodesAndDisplayTexts)
{
    // Uses the C locale so the relay texts below use "." unless a separator is passed explicitly.
    QLocale::setDefault(QLocale::c());
    const FieldValue null;
    struct Case {
        const char* what;
        QString actual;
        QString expected;
    };
    // In a valid code, a high digit with bit 0x40 set means R on; 40 and 4A do, while 05 and 8F do
    // not. The low digit picks the function, as in A (10), which reads "no. 75". Lower-case digits
    // read the same. Codes that are not valid split as R on with function 0, and only the first
    // two characters count: "41FF" splits to 1. Relay times are halved, so 5 gives 2.5. REX values
    // outside 0 to 3 and null give null, while version 0 or null gives "".
    const Case cases[] = {
        {"40", cardCalc(QString("40")), "R on | door opener with AS address"},
        {"4A", cardCalc(QString("4A")), "R on | control function no. 75 with own serial number"},
        {"05", cardCalc(QString("05")), "R off | free protocol 4"},
        {"4a", cardCalc(QString("4a")), "R on | control function no. 75 with own serial number"},
        {"8F", cardCalc(QString("8F")), "R off | control function no. 80 with own serial number"},
        {"06", cardCalc(QString("06")), "R off | control function no. 71 with own serial number"},
        {"01", cardCalc(QString("01")), "R off | control function no. 1 with own serial number"},
        {"0Z shown", cardCalc(QString("0Z")), "R on | door opener with AS address"},
        {"null code", cardCalc(null), "null | null"},
        {"empty code", cardCalc(QString("")), "null | null"},
        {"split 0Z", split("0Z"), "R on 0"},
        {"split 4", split("4"), "R on 0"},
        {"split empty", split(""), "R on 0"},
        {"split 4 blank", split("4 "), "R on 0"},
        {"split 41FF", split("41FF"), "R on 1"},
        {"split 4a", split("4a"), "R on 10"},
        {"make false 12", makeFuncCode(false, 12), "0C"},
        {"make true 0", makeFuncCode(true, 0), "40"},
        {"relay 0", readerCalc(ReaderField::RelayT, 0, ReaderField::RelayT_Calc), "0"},
        {"relay 5", readerCalc(ReaderField::RelayT, 5, ReaderField::RelayT_Calc), "2.5"},
        {"relay 4", readerCalc(ReaderField::RelayT, 4, ReaderField::RelayT_Calc), "2"},
        {"relay -1", relayTimeText(-1, "."), "-0.5"},
        {"relay comma", relayTimeText(5, ","), "2,5"},
        {"relay null", readerCalc(ReaderField::RelayT, null, ReaderField::RelayT_Calc), "null"},
        {"rex 2", readerCalc(ReaderField::REX, 2, ReaderField::REX_calc), "Door opener protocol"},
        {"rex 4", readerCalc(ReaderField::REX, 4, ReaderField::REX_calc), "null"},
        {"rex null", readerCalc(ReaderField::REX, null, ReaderField::REX_calc), "null"},
        {"version 0", readerCalc(ReaderField::Version, 0, ReaderField::Version_calc), ""},
        {"version null", readerCalc(ReaderField::Version, null, ReaderField::Version_calc), ""},
        {"version 0x00F", readerCalc(ReaderField::Version, 0x00F, ReaderField::Version_calc), "0.0.15"},
        {"version 0x213", versionText(0x213), "2.1.3"},
        {"version 0x1A0", versionText(0x1A0), "1.10.0"},
        {"version 0x20A", versionText(0x20A), "2.0.10"},
        {"version 0x1234", versionText(0x1234), "1.2.3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    // Building and splitting must round-trip for both R states and each of the 16 function
    // numbers.
    for (bool r : {false, true}) {
        for (int n = 0; n <= 15; ++n)
            EXPECT_EQ(splitFuncCode(makeFuncCode(r, n)), (FuncCode{r, n})) << r << " " << n;
    }
}

TEST(dataFuncCode, FunctionListAndHints)
{
    // The list has one entry per low hex digit, 0 to F, so index 15 is function F.
    const QStringList items = funcListItems();
    ASSERT_EQ(items.size(), 16);
    EXPECT_EQ(items[1], "control function no. 1 with own serial number ");
    EXPECT_EQ(items[5], "free protocol 4");
    EXPECT_EQ(items[15], "control function no. 80 with own serial number");

    // The hint is joined with CRLF: the R line, then [x0] to [xF] at index digit + 1, then the
    // closing note, 18 lines in all.
    const QStringList hint = funcCodeHint().split("\r\n");
    ASSERT_EQ(hint.size(), 18);
    EXPECT_EQ(hint[0], "[4x] = R True");
    EXPECT_EQ(hint[2], "[x1] = control function no. 1 with own serial number");
    EXPECT_EQ(hint[12], "[xB] = control function no. 76 with own serial number");
    EXPECT_EQ(hint[17], "[x] can be any number (ex. 0 for [4x])");

    EXPECT_EQ(rexHint(), "[0] = Door open sensor\r\n[1] = Light switch protocol\r\n"
                         "[2] = Door opener protocol\r\n[3] = Control function 3");
    EXPECT_EQ(DefaultFuncCode, "40");
}

// How the cells of the reader and card grids are drawn.
#include "GridColours.h"
#include "app/MainWindowGridDelegate.h"
#include "app/MainWindowGridStyle.h"
#include "support/QtTestRegistry.h"

#include <QStandardItemModel>
#include <QTest>

using namespace MainWindowGridStyle;

// The declaration lets CardRow and ReaderRow serve as QTest data columns.
Q_DECLARE_METATYPE(MainWindowGridStyle::CardRow)
Q_DECLARE_METATYPE(MainWindowGridStyle::ReaderRow)

namespace {

// The fields are the changed flag, the saved number and the read number. An empty optional stands
// for an empty field.
CardRow card(bool changed, std::optional<qint64> saved, std::optional<qint64> read)
{
    return CardRow{changed, saved, read};
}
} // namespace

class MainWindowGridStyleTest : public QObject {
    Q_OBJECT
private slots:
    void cardCells_data();
    void cardCells();
    void readerCells_data();
    void readerCells();
    void delegateAsksTheBindingForRowValues();
};

void MainWindowGridStyleTest::cardCells_data()
{
    // A row gives the field name, record number, selection, the column's own colour, the card
    // values and the compare switch, followed by the expected background, text colour and bold.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("recordNo");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("columnColor");
    QTest::addColumn<CardRow>("row");
    QTest::addColumn<bool>("compare");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("bold");

    // Odd record numbers are drawn white and even ones cream.
    QTest::newRow("odd row white") << "CardHolder" << 1 << false << QColor() << card(false, 5, {}) << false
                                   << kWhite << kBlack << false;
    QTest::newRow("even row cream") << "CardHolder" << 2 << false << QColor() << card(false, 5, {}) << false
                                    << kCreamRow << kBlack << false;
    // Selection wins over parity: record 2 gets kSelected and bold text.
    QTest::newRow("selected bold on green") << "CardHolder" << 2 << true << QColor() << card(false, 5, {})
                                            << false << kSelected << kBlack << true;
    QTest::newRow("read column green") << "CardNoRead" << 1 << false << kGreen << card(false, 5, 5) << false
                                       << kWhite << kGreen << false;
    // Of these rows, only the green column colour reaches the text; a blue one is ignored.
    QTest::newRow("other own colour is not used") << "CardHolder" << 1 << false << QColor(Qt::blue)
                                                  << card(false, 5, {}) << false << kWhite << kBlack << false;
    // A changed card turns the ID and CardNoSaved text red, while CardHolder stays black.
    QTest::newRow("changed card: ID red") << "ID" << 1 << false << QColor() << card(true, 5, {}) << false
                                          << kWhite << kRed << false;
    QTest::newRow("changed card: saved red") << "CardNoSaved" << 1 << false << QColor() << card(true, 5, {})
                                             << false << kWhite << kRed << false;
    QTest::newRow("changed card: person stays") << "CardHolder" << 1 << false << QColor() << card(true, 5, {})
                                                << false << kWhite << kBlack << false;
    // With compare on, a saved number that differs from the read one turns the whole row silver.
    // Here 5 against 6 differ.
    QTest::newRow("compare: differing row silver") << "CardHolder" << 1 << false << QColor() << card(false, 5, 6)
                                                   << true << kSilver << kBlack << false;
    // An empty saved field counts as 0. Against a read 0 it matches and keeps cream; against a
    // read 7 it differs and turns silver.
    QTest::newRow("compare: empty saved counts as 0") << "ID" << 2 << false << QColor() << card(false, {}, 0)
                                                      << true << kCreamRow << kBlack << false;
    QTest::newRow("compare: empty saved vs number") << "ID" << 2 << false << QColor() << card(false, {}, 7)
                                                    << true << kSilver << kBlack << false;
    // When nothing has been read there is nothing to compare, so the row keeps its normal colour.
    QTest::newRow("compare: nothing read") << "ID" << 1 << false << QColor() << card(false, 5, {}) << true
                                           << kWhite << kBlack << false;
    QTest::newRow("compare off") << "ID" << 1 << false << QColor() << card(false, 5, 6) << false << kWhite
                                 << kBlack << false;
}

void MainWindowGridStyleTest::cardCells()
{
    QFETCH(QString, field);
    QFETCH(int, recordNo);
    QFETCH(bool, selected);
    QFETCH(QColor, columnColor);
    QFETCH(CardRow, row);
    QFETCH(bool, compare);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(bool, bold);
    // cardCell takes the cell's field, record number, selection and column colour, then the card
    // values and the compare switch.
    const CellStyle style = cardCell({field, recordNo, selected, columnColor}, row, compare);
    QCOMPARE(style.background, background);
    QCOMPARE(style.text, text);
    QCOMPARE(style.bold, bold);
}

void MainWindowGridStyleTest::readerCells_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<ReaderRow>("row");
    QTest::addColumn<QColor>("text");
    QTest::newRow("offline status red") << "Status" << ReaderRow{"OFFLINE", false} << kRed;
    QTest::newRow("online status green") << "Status" << ReaderRow{"ONLINE", false} << kGreen;
    // A row set for change turns RelayT_Calc, REX_calc and ASAdr navy, but not VtdFileN.
    QTest::newRow("relay time navy when set for change") << "RelayT_Calc" << ReaderRow{"OFFLINE", true} << kNavy;
    QTest::newRow("REX navy when set for change") << "REX_calc" << ReaderRow{"OFFLINE", true} << kNavy;
    QTest::newRow("AS address navy when set for change") << "ASAdr" << ReaderRow{"OFFLINE", true} << kNavy;
    QTest::newRow("relay time normal otherwise") << "RelayT_Calc" << ReaderRow{"OFFLINE", false} << kBlack;
    QTest::newRow("file name never navy") << "VtdFileN" << ReaderRow{"OFFLINE", true} << kBlack;
}

void MainWindowGridStyleTest::readerCells()
{
    QFETCH(QString, field);
    QFETCH(ReaderRow, row);
    QFETCH(QColor, text);
    // Only the text colour is checked, for record 1, unselected, with no column colour.
    QCOMPARE(readerCell({field, 1, false, QColor()}, row).text, text);
}

void MainWindowGridStyleTest::delegateAsksTheBindingForRowValues()
{
    // The model only supplies indexes; the delegate takes every value from the lambdas given to
    // it.
    QStandardItemModel model(3, 6);
    MainWindowGridDelegate cards(MainWindowGridColumns::cardColumns());
    bool compare = false;
    // Row index 1 is a changed card with saved 5 and read 6. The compare lambda is read on each
    // styleFor call, so setting `compare` below changes the next result.
    cards.setCardRows([](int r) { return r == 1 ? CardRow{true, 5, 6} : CardRow{}; }, [&] { return compare; });
    QCOMPARE(cards.styleFor(model.index(1, 0), false).text, kRed);     // ID of a changed card
    QCOMPARE(cards.styleFor(model.index(1, 2), false).text, kGreen);   // "Card read:" column colour
    // Row index 1 gets cream, the colour the table above gives to even record numbers.
    QCOMPARE(cards.styleFor(model.index(1, 3), false).background, kCreamRow);
    compare = true;
    QCOMPARE(cards.styleFor(model.index(1, 3), false).background, kSilver);
    // Row index 0 selected gets kSelected, whatever the compare switch says.
    QCOMPARE(cards.styleFor(model.index(0, 3), true).background, kSelected);

    QStandardItemModel readerModel(2, 7);
    MainWindowGridDelegate readers(MainWindowGridColumns::readerColumns());
    // Row 0 is online; row 1 is offline and set for change. Column 3 shows the status colours, and
    // column 4 is a field that turns navy.
    readers.setReaderRows([](int r) { return ReaderRow{r == 0 ? "ONLINE" : "OFFLINE", r == 1}; });
    QCOMPARE(readers.styleFor(readerModel.index(0, 3), false).text, kGreen);
    QCOMPARE(readers.styleFor(readerModel.index(1, 3), false).text, kRed);
    QCOMPARE(readers.styleFor(readerModel.index(1, 4), false).text, kNavy);
}

VEK02_QTEST(MainWindowGridStyleTest)
#include "MainWindowGridStyleTest.moc"

// The grid models over the card and reader tables: values, drawing roles
// and resets.
#include "GridColours.h"
#include "app/CardGridModel.h"
#include "app/ReaderGridModel.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/FieldOperations.h"
#include "data/TableScopes.h"
#include "support/QtTestRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Two card slots: 1 changed with a saved number, 2 read but not saved.
std::unique_ptr<Table> twoCards()
{
    // Slot 1 is changed, has a saved number, a holder and function "R". Slot 2 has only a read
    // number.
    auto cards = makeCardTable();
    cards->appendRecord({{CardField::ID, qint32(1)}, {CardField::CardNoSaved, qint32(4711)},
                         {CardField::CardHolder, QStringLiteral("Ann")}, {CardField::IsCardChanged, true},
                         {CardField::FuncVEK, QStringLiteral("R")}});
    cards->appendRecord({{CardField::ID, qint32(2)}, {CardField::CardNoRead, qint32(99)}});
    return cards;
}

// Two reader rows: 1 offline with parameters set for change, 2 online.
std::unique_ptr<Table> twoReaders()
{
    auto readers = makeReaderTable();
    readers->appendRecord({{ReaderField::VtdFileN, QStringLiteral("A.vtd")}, {ReaderField::VEKSerial, qint32(74565)},
                           {ReaderField::Status, QStringLiteral("OFFLINE")}, {ReaderField::ASAdr, qint32(3)},
                           {ReaderField::RelayT, qint32(6)}, {ReaderField::REX, qint32(0)},
                           {ReaderField::ChangeParam, true}});
    readers->appendRecord({{ReaderField::VtdFileN, QStringLiteral("B.vtd")}, {ReaderField::VEKSerial, qint32(2)},
                           {ReaderField::Status, QStringLiteral("ONLINE")}, {ReaderField::ASAdr, qint32(0)},
                           {ReaderField::RelayT, qint32(6)}, {ReaderField::ChangeParam, false}});
    return readers;
}

// Returns the column showing the named field, or -1 when the model has none, so callers can
// QVERIFY the result.
int columnOf(const TableGridModel& model, const QString& field)
{
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.fieldAt(c) == field)
            return c;
    return -1;
}
} // namespace

class TableGridModelTest : public QObject {
    Q_OBJECT
private slots:
    void columnsAndTitles();
    void cells_data();
    void cells();
    void compareCardsMakesDifferingRowsSilver();
    void bulkLoadResetsOnceAndDetachedShowsNoRows();
    void aSerialOfTwoFilesSaysSoInItsStatus();
};

void TableGridModelTest::columnsAndTitles()
{
    auto cards = makeCardTable();
    auto readers = makeReaderTable();
    CardGridModel cardModel(*cards);
    ReaderGridModel readerModel(*readers);
    QStringList cardTitles, readerTitles;
    for (int c = 0; c < cardModel.columnCount(); ++c)
        cardTitles << cardModel.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int c = 0; c < readerModel.columnCount(); ++c)
        readerTitles << readerModel.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(cardTitles, (QStringList{"ID:", "Card saved:", "Card read:", "Person:", "R:", "Card function:"}));
    QCOMPARE(readerTitles, (QStringList{".vtd FileName", "VEKSerial:", "Version:", "Status:", "AS adr.:",
                                        "Rel. time:", "REX function:"}));
    // Header titles are centred.
    QCOMPARE(cardModel.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
}

// Each row names the grid, the zero-based row, the field, and the expected display value, text
// colour and background. Row 0 has a white background and row 1 a cream one in both grids.
void TableGridModelTest::cells_data()
{
    QTest::addColumn<bool>("cardGrid");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("display");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");

    // A changed card shows its ID and saved number in red, while its other columns stay black.
    QTest::newRow("changed card ID red") << true << 0 << "ID" << QVariant(1) << kRed << kWhite;
    QTest::newRow("changed card saved red") << true << 0 << "CardNoSaved" << QVariant(4711) << kRed << kWhite;
    QTest::newRow("changed card holder black") << true << 0 << "CardHolder" << QVariant("Ann") << kBlack << kWhite;
    // A read card number is drawn in green.
    QTest::newRow("read number green") << true << 1 << "CardNoRead" << QVariant(99) << kGreen << kCreamRow;
    // An empty saved slot displays an invalid QVariant, not 0.
    QTest::newRow("empty saved slot") << true << 1 << "CardNoSaved" << QVariant() << kBlack << kCreamRow;
    QTest::newRow("unchanged card ID black") << true << 1 << "ID" << QVariant(2) << kBlack << kCreamRow;
    // FuncR_str shows true when FuncVEK is "R". Slot 2 has no function, so the cell is empty.
    QTest::newRow("R function ticked") << true << 0 << "FuncR_str" << QVariant(true) << kBlack << kWhite;
    QTest::newRow("R function empty") << true << 1 << "FuncR_str" << QVariant() << kBlack << kCreamRow;
    QTest::newRow("offline status red") << false << 0 << "Status" << QVariant("OFFLINE") << kRed << kWhite;
    QTest::newRow("online status green") << false << 1 << "Status" << QVariant("ONLINE") << kGreen << kCreamRow;
    // ChangeParam colours the parameter columns navy. The file-name column stays black.
    QTest::newRow("changed param AS adr navy") << false << 0 << "ASAdr" << QVariant(3) << kNavy << kWhite;
    // For the calculated relay column, only a non-empty value is checked. The display here is not
    // compared.
    QTest::newRow("changed param relay navy") << false << 0 << "RelayT_Calc" << QVariant("3 sec") << kNavy << kWhite;
    QTest::newRow("changed param file black") << false << 0 << "VtdFileN" << QVariant("A.vtd") << kBlack << kWhite;
    QTest::newRow("unchanged param black") << false << 1 << "ASAdr" << QVariant(0) << kBlack << kCreamRow;
}

void TableGridModelTest::cells()
{
    QFETCH(bool, cardGrid);
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QVariant, display);
    QFETCH(QColor, text);
    QFETCH(QColor, background);

    auto table = cardGrid ? twoCards() : twoReaders();
    std::unique_ptr<TableGridModel> model;
    if (cardGrid)
        model = std::make_unique<CardGridModel>(*table);
    else
        model = std::make_unique<ReaderGridModel>(*table);
    const int column = columnOf(*model, field);
    QVERIFY(column >= 0);
    const QModelIndex index = model->index(row, column);
    const QVariant shown = index.data(Qt::DisplayRole);
    // The calculated relay text is not compared exactly, only required to be non-empty.
    if (field == "RelayT_Calc")
        QVERIFY2(!shown.toString().isEmpty(), "calculated column shows a value");
    else
        QCOMPARE(shown, display);
    QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>(), text);
    QCOMPARE(index.data(Qt::BackgroundRole).value<QColor>(), background);
}

void TableGridModelTest::compareCardsMakesDifferingRowsSilver()
{
    auto cards = twoCards();
    CardGridModel model(*cards);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setCompareCards(true);
    // Turning comparison on emits a single dataChanged covering the rows.
    QCOMPARE(changed.count(), 1);
    // Slot 2: read 99, saved empty (counting as 0); slot 1 was not read.
    QCOMPARE(model.index(1, 3).data(Qt::BackgroundRole).value<QColor>(), kSilver);
    // Slot 1 was never read, so it is not compared and keeps its white background.
    QCOMPARE(model.index(0, 3).data(Qt::BackgroundRole).value<QColor>(), kWhite);
}

void TableGridModelTest::bulkLoadResetsOnceAndDetachedShowsNoRows()
{
    auto cards = makeCardTable();
    CardGridModel model(*cards);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    {
        // While the suspension lives, the appends emit no per-row signals. Its end gives a single
        // reset.
        DisplaySuspension suspended(*cards);
        fillNewCardTable(*cards);
        // Slots 2001 to 4000 are added to the 2000 from fillNewCardTable, giving 4000 rows.
        appendEmptyCardSlots(*cards, 2001, 4000);
    }
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 4000);

    // A posted change redraws its row only.
    QSignalSpy rowChanges(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(cards->moveToRecNo(10));
    setFieldValue(*cards, CardField::CardHolder, QStringLiteral("Zoe"));
    QCOMPARE(rowChanges.count(), 1);
    // Record 10 is grid row 9, and only that row is reported changed.
    QCOMPARE(rowChanges.at(0).at(0).value<QModelIndex>().row(), 9);
    QCOMPARE(model.index(9, 3).data().toString(), QStringLiteral("Zoe"));

    model.setAttached(false);
    // Once detached, the model shows no rows and returns no data, even though the table still
    // holds 4000 records.
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.index(9, 3).data().isValid());
    cards->clear();
    model.setAttached(true);
    // After reattaching, the model follows the table's current contents, now 0 rows after the
    // clear.
    QCOMPARE(model.rowCount(), 0);
}

// "Export As" into the active folder: the copy carries the reader's serial.
void TableGridModelTest::aSerialOfTwoFilesSaysSoInItsStatus()
{
    auto readers = twoReaders();
    // The added row shares serial 74565 with row 0, so one reader has two data files.
    readers->appendRecord({{ReaderField::VtdFileN, QStringLiteral("A copy.vtd")},
                           {ReaderField::VEKSerial, qint32(74565)}});
    ReaderGridModel model(*readers);
    const int status = columnOf(model, ReaderField::Status);
    // Both rows with the shared serial report "2 files". Row 0 keeps its status in front of it,
    // while the new row, which has no status, shows only "2 files".
    QCOMPARE(model.index(0, status).data().toString(), QStringLiteral("OFFLINE, 2 files"));
    QCOMPARE(model.index(2, status).data().toString(), QStringLiteral("2 files"));
    QCOMPARE(model.index(1, status).data().toString(), QStringLiteral("ONLINE"));
    // The status colour stays that of the reader's status.
    QCOMPARE(model.index(0, status).data(Qt::ForegroundRole).value<QColor>(), kRed);
    // The tool tip gives the refusal the reader operations show.
    QCOMPARE(model.index(2, status).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Reader 74565 has 2 data files (A.vtd, A copy.vtd): nothing goes to or from it until "
                            "only one is left"));
    // A reader with a single file has no tool tip.
    QVERIFY(model.index(1, status).data(Qt::ToolTipRole).isNull());
}

VEK02_QTEST(TableGridModelTest)
#include "TableGridModelTest.moc"

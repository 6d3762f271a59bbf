// The grids' columns fitted to their values and to the width of their group.
#include "support/WindowHarness.h"

#include "app/GridColumnFit.h"
#include "core/CoreTables.h"
#include "data/CardTable.h"
#include "support/QtTestRegistry.h"
#include "support/ReaderFileBuilder.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace {

// Compared with the viewport's width, this sum shows whether the columns fill the grid exactly,
// leave blank space, or overflow so that the grid scrolls.
int sumOfColumnWidths(const QTableView* grid)
{
    int sum = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        sum += grid->columnWidth(c);
    return sum;
}

// Finds a column by its exact header text, which includes the colon; returns -1 when no header
// matches.
int columnTitled(const QTableView* grid, const QString& title)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
            return c;
    return -1;
}

} // namespace

class GridColumnFitTest : public QObject {
    Q_OBJECT
private slots:
    void widthsAreSharedOut_data();
    void widthsAreSharedOut();
    void valuesAreReadWholeAndTheColumnsFillTheGrid();
};

void GridColumnFitTest::widthsAreSharedOut_data()
{
    // Worked cases: a natural 20 is raised to its floor of 30, and the last column takes 300 - 30
    // - 60 = 210; with 185 available, the excess of 15 is half of the 30 held above the floors, so
    // 40 - 5 = 35 and 100 - 10 = 90; with 190 available, the 12 taken from 11 and 21 above the
    // floors becomes 5 and 7, keeping the total at 190.
    QTest::addColumn<QList<int>>("natural");
    QTest::addColumn<QList<int>>("floor");
    QTest::addColumn<int>("available");
    QTest::addColumn<QList<int>>("widths");
    // The last column takes what is left over.
    QTest::newRow("room to spare") << QList<int>{40, 60, 100} << QList<int>{30, 60, 80} << 300
                                   << QList<int>{40, 60, 200};
    QTest::newRow("a column below its floor gets the floor")
        << QList<int>{20, 60, 100} << QList<int>{30, 60, 80} << 300 << QList<int>{30, 60, 210};
    QTest::newRow("exactly enough") << QList<int>{40, 60, 100} << QList<int>{30, 60, 80} << 200
                                    << QList<int>{40, 60, 100};
    // Too little: the excess comes from what each has above its floor (10, 0, 20).
    QTest::newRow("too little: shared in proportion")
        << QList<int>{40, 60, 100} << QList<int>{30, 60, 80} << 185 << QList<int>{35, 60, 90};
    QTest::newRow("rounding: still exactly the width")
        << QList<int>{41, 60, 101} << QList<int>{30, 60, 80} << 190 << QList<int>{36, 60, 94};
    QTest::newRow("less than the floors: the floors, the grid scrolls")
        << QList<int>{40, 60, 100} << QList<int>{30, 60, 80} << 100 << QList<int>{30, 60, 80};
}

void GridColumnFitTest::widthsAreSharedOut()
{
    QFETCH(QList<int>, natural);
    QFETCH(QList<int>, floor);
    QFETCH(int, available);
    QFETCH(QList<int>, widths);
    // The last column's index is passed as the column that takes whatever width is left over.
    QCOMPARE(GridColumnFit::fitWidths(natural, floor, int(natural.size()) - 1, available), widths);
}

void GridColumnFitTest::valuesAreReadWholeAndTheColumnsFillTheGrid()
{
    // The window starts late so that the reader file, with card 2 given function "4F" and holder
    // "Ann", is on disk before it loads.
    WindowHarness h(WindowHarness::Start::Later);
    const QString longest = QStringLiteral("control function no. 80 with own serial number");
    ReaderFileBuilder file(74565);
    file.cards(1, 3, 100001);
    file.set(2, CardField::FuncVEK, QStringLiteral("4F")).set(2, CardField::CardHolder, QStringLiteral("Ann"));
    QVERIFY(file.write(h.folder.filePath(QStringLiteral("74565.vtd"))));
    h.start();
    QVERIFY(h.showAndLoad());
    QTRY_VERIFY(h.core().tables().tblCards().recordCount() > 0);

    QTableView* cards = h.window().cardGrid();
    QTableView* readers = h.window().readerGrid();
    const int function = columnTitled(cards, QStringLiteral("Card function:"));
    QVERIFY(function >= 0);
    // Widths are measured in the grid's font made bold, and the columns must be at least that
    // wide.
    QFont bold = cards->font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(longest);

    const int person = columnTitled(cards, QStringLiteral("Person:"));
    const int personNeeds = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Ann"));

    // At the widest window every value is read whole and no blank space
    // stands beside the columns.
    h.window().resize(1136, h.window().height());
    QTRY_COMPARE(h.window().width(), 1136);
    // Lets the pending resize and layout events run, so the columns have been refitted before they
    // are measured.
    QCoreApplication::processEvents();
    QVERIFY2(cards->columnWidth(function) >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(cards->columnWidth(function)).arg(needed)));
    QVERIFY(cards->columnWidth(person) >= personNeeds);
    // Equality means the columns leave no blank space and do not scroll.
    for (QTableView* grid : {cards, readers})
        QCOMPARE(sumOfColumnWidths(grid), grid->viewport()->width());

    // Narrower, the columns give way down to their titles, then the grid scrolls.
    h.window().resize(830, h.window().height());
    QTRY_COMPARE(h.window().width(), 830);
    QCoreApplication::processEvents();
    for (QTableView* grid : {cards, readers}) {
        const QFontMetrics titles(grid->horizontalHeader()->font());
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            // Each column keeps at least its title's width plus 8 pixels.
            QVERIFY2(grid->columnWidth(c) >= titles.horizontalAdvance(title) + 8, qPrintable(title));
        }
        // At 830 pixels the columns may be wider than the viewport, and the grid then scrolls.
        QVERIFY(sumOfColumnWidths(grid) >= grid->viewport()->width());
    }
}

VEK02_QTEST(GridColumnFitTest)
#include "GridColumnFitTest.moc"

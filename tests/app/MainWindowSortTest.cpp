// Sorting the grids by their column titles sorts only what the grid shows:
// the table keeps its order, the carrier row stays the first stored row and a
// saved file starts with it. What the grid draws and selects, and where its
// current row is, follow the table rows through the sort.
#include "GridColours.h"
#include "support/WindowHarness.h"

#include "app/GridSortProxyModel.h"
#include "app/MainWindowGridDelegate.h"
#include "core/CoreTables.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "support/QtTestRegistry.h"
#include "support/ReaderFileBuilder.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

namespace {

// One reader, 100.vtd: slot 3 saved 1234 and read 1234, slot 5 read 55 only,
// slot 10 saved 99999, slot 20 saved 5.
void writeSortReader(const QString& path)
{
    QVERIFY(ReaderFileBuilder(100)
                .set(3, CardField::CardNoSaved, 1234)
                .set(3, CardField::CardNoRead, 1234)
                .set(5, CardField::CardNoRead, 55)
                .set(10, CardField::CardNoSaved, 99999)
                .set(20, CardField::CardNoSaved, 5)
                .write(path));
}

int column(const QTableView* grid, const QString& title)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString().startsWith(title))
            return c;
    return -1;
}

void clickTitle(QTableView* grid, int section)
{
    QHeaderView* header = grid->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The grid row that shows the table's card slot `id`.
int gridRowOfId(QTableView* grid, qint32 id)
{
    const int idColumn = column(grid, "ID");
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, idColumn).data().toInt() == id)
            return row;
    return -1;
}

struct OneReaderWindowHarness : WindowHarness {
    OneReaderWindowHarness()
    {
        writeSortReader(folder.filePath("100.vtd"));
        loaded = showAndLoad();
    }
    Table& cards() { return core().tables().tblCards(); }
    bool loaded = false;
};
} // namespace

class MainWindowSortTest : public QObject {
    Q_OBJECT
private slots:
    void savedFileAfterSortingStillStartsWithTheCarrierRow();
    void currentRowIsMappedBothWaysThroughTheSort();
    void compareMarksTheRowsByTheirOwnValuesWhenSorted();
    void shiftAddsAndCtrlRemovesASortKey();
    void selectAndDeselectAllCardsToDelete();
};

void MainWindowSortTest::savedFileAfterSortingStillStartsWithTheCarrierRow()
{
    OneReaderWindowHarness h;
    QVERIFY(h.loaded);
    QTableView* grid = h.window().cardGrid();
    const int saved = column(grid, "Card saved:");
    QVERIFY(saved >= 0);

    clickTitle(grid, saved);
    QCOMPARE(grid->model()->index(0, saved).data(), QVariant()); // ascending: empty slots first
    clickTitle(grid, saved);
    QCOMPARE(grid->model()->headerData(saved, Qt::Horizontal).toString(), QString("Card saved: \u25BC"));
    const int id = column(grid, "ID");
    QCOMPARE(grid->model()->index(0, id).data().toInt(), 10);
    QCOMPARE(grid->model()->index(1, id).data().toInt(), 3);
    QCOMPARE(grid->model()->index(2, id).data().toInt(), 20);
    QCOMPARE(grid->model()->index(3, id).data().toInt(), 1); // equal (empty) values keep table order
    QCOMPARE(h.cards().storedValue(0, h.cards().fieldIndex(CardField::ID)), FieldValue(qint32(1)));

    // "Clear read cards" saves the whole card table.
    QAction* clear = h.action("Clearreadcards1");
    QVERIFY(clear && clear->isEnabled());
    const QString path = h.folder.filePath("100.vtd");
    clear->trigger();

    auto file = makeCardTable();
    QVERIFY(loadTable(*file, path).ok);
    QCOMPARE(file->storedRowCount(), 2000);
    const int idField = file->fieldIndex(CardField::ID);
    for (int row = 0; row < file->storedRowCount(); ++row)
        QCOMPARE(file->storedValue(row, idField), FieldValue(qint32(row + 1)));
    QCOMPARE(file->storedValue(0, file->fieldIndex(CardField::VEKSerial)), FieldValue(qint32(100)));
    QCOMPARE(file->storedValue(9, file->fieldIndex(CardField::CardNoSaved)), FieldValue(qint32(99999)));
    QCOMPARE(file->storedValue(2, file->fieldIndex(CardField::CardNoRead)), FieldValue()); // the save happened
}

void MainWindowSortTest::currentRowIsMappedBothWaysThroughTheSort()
{
    OneReaderWindowHarness h;
    QVERIFY(h.loaded);
    QTableView* grid = h.window().cardGrid();
    const int saved = column(grid, "Card saved:");
    clickTitle(grid, saved);
    clickTitle(grid, saved);

    // The operator picks the grid's second row: the table moves to slot 3.
    grid->selectionModel()->setCurrentIndex(grid->model()->index(1, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(h.cards().asInt(CardField::ID), 3);

    // A search moves the table; the grid shows the row where the sort put it.
    auto* box = h.window().findChild<QLineEdit*>("SearchBox2");
    QTest::keyClicks(box, "20");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(h.cards().asInt(CardField::ID), 20);
    QCOMPARE(grid->currentIndex().row(), 2);
    QCOMPARE(grid->currentIndex().row(), gridRowOfId(grid, 20));

    // Sorting again keeps the same table row current.
    clickTitle(grid, column(grid, "ID"));
    QCOMPARE(grid->currentIndex().row(), 19);
    QCOMPARE(h.cards().asInt(CardField::ID), 20);
}

void MainWindowSortTest::compareMarksTheRowsByTheirOwnValuesWhenSorted()
{
    OneReaderWindowHarness h;
    QVERIFY(h.loaded);
    QTableView* grid = h.window().cardGrid();
    h.window().findChild<QCheckBox*>("cbCompare")->setChecked(true);
    const int saved = column(grid, "Card saved:");
    clickTitle(grid, saved);
    clickTitle(grid, saved);

    const auto background = [&](qint32 id) {
        return h.window().cardGridDelegate()->styleFor(grid->model()->index(gridRowOfId(grid, id), 0), false).background;
    };
    QCOMPARE(background(5), kSilver);        // saved empty, read 55
    QVERIFY(background(3) != kSilver);       // saved 1234, read 1234
    QVERIFY(background(10) != kSilver);      // saved 99999, nothing read
    QVERIFY(background(4) != kSilver);       // neither
    h.window().findChild<QCheckBox*>("cbCompare")->setChecked(false);
    QVERIFY(background(5) != kSilver);
}

void MainWindowSortTest::shiftAddsAndCtrlRemovesASortKey()
{
    OneReaderWindowHarness h;
    QVERIFY(h.loaded);
    QTableView* grid = h.window().cardGrid();
    auto* sorted = qobject_cast<GridSortProxyModel*>(grid->model());
    QVERIFY(sorted);
    const int read = column(grid, "Card read:");
    const int id = column(grid, "ID");

    clickTitle(grid, read);
    clickTitle(grid, read); // read descending: 1234 (slot 3), 55 (slot 5), then empty slots
    sorted->titleClicked(id, Qt::ShiftModifier);
    sorted->titleClicked(id, Qt::ShiftModifier); // ties on read by ID descending
    QCOMPARE(grid->model()->index(0, id).data().toInt(), 3);
    QCOMPARE(grid->model()->index(1, id).data().toInt(), 5);
    QCOMPARE(grid->model()->index(2, id).data().toInt(), 2000);
    QCOMPARE(grid->model()->headerData(read, Qt::Horizontal).toString(), QString("Card read: \u25BC1"));
    QCOMPARE(grid->model()->headerData(id, Qt::Horizontal).toString(), QString("ID: \u25BC2"));

    sorted->titleClicked(read, Qt::ControlModifier); // only ID descending is left
    QCOMPARE(grid->model()->index(0, id).data().toInt(), 2000);
    QCOMPARE(grid->model()->headerData(read, Qt::Horizontal).toString(), QString("Card read:"));
    sorted->titleClicked(id, Qt::ControlModifier); // no key: table order
    QCOMPARE(grid->model()->index(0, id).data().toInt(), 1);
    QCOMPARE(grid->model()->headerData(id, Qt::Horizontal).toString(), QString("ID:"));
}

void MainWindowSortTest::selectAndDeselectAllCardsToDelete()
{
    OneReaderWindowHarness h;
    QVERIFY(h.loaded);
    QTableView* grid = h.window().cardGrid();
    QAction* selectAll = h.action("Selectcardsfordelete");
    QAction* deselectAll = h.action("DeselectALLcardstodeleteset1");
    QVERIFY(selectAll && selectAll->isEnabled() && deselectAll && deselectAll->isEnabled());
    clickTitle(grid, column(grid, "Card saved:")); // the selection follows the rows, not their places

    const auto selectedIds = [&] {
        QList<int> ids;
        for (const QModelIndex& row : grid->selectionModel()->selectedRows(column(grid, "ID")))
            ids << row.data().toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    selectAll->trigger();
    QCOMPARE(selectedIds(), QList<int>({3, 10, 20}));

    // More than one selected: only the current row stays.
    deselectAll->trigger();
    QCOMPARE(selectedIds(), QList<int>({1}));
    // Exactly one selected: it stays selected.
    grid->selectionModel()->select(grid->model()->index(gridRowOfId(grid, 7), 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    deselectAll->trigger();
    QCOMPARE(selectedIds(), QList<int>({7}));
}

VEK02_QTEST(MainWindowSortTest)
#include "MainWindowSortTest.moc"

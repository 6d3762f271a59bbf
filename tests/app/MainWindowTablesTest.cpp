// The main window over the core's tables: started in a folder of reader
// files, it loads them and shows the first reader's cards.
#include "app/MainWindowGridDelegate.h"
#include "support/WindowHarness.h"
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "support/QtTestRegistry.h"
#include "support/ReaderFileBuilder.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Builds a reader file whose slot 1 holds a saved card number one above the serial and the given
// holder name. A failed QVERIFY here returns only from this helper, so the calling test goes on
// running.
void writeNamedReader(const QString& path, qint32 serial, const QString& holder)
{
    QVERIFY(ReaderFileBuilder(serial)
                .set(1, CardField::CardNoSaved, qint32(serial + 1))
                .set(1, CardField::CardHolder, holder)
                .write(path));
}

// The folder is filled before the window starts.
struct TablesHarness : WindowHarness {
    // Start::Later holds the window back, so each test can write its reader files into the folder
    // before it calls start().
    TablesHarness() : WindowHarness(Start::Later) {}
    void start()
    {
        // The window is shown straight after starting, so its first showing happens while the
        // folder is still loading. The port-list test depends on this.
        WindowHarness::start();
        window().show();
    }
    QString labelText(const char* name) const { return label(name)->text(); }
};
} // namespace

class MainWindowTablesTest : public QObject {
    Q_OBJECT
private slots:
    void loadsTheFolderAndShowsTheFirstReadersCards();
    void lastCardIdClickGoesToThatCardRow();
    void portListIsFilledAtFirstShowingWhileTheFolderLoads();
};

void MainWindowTablesTest::loadsTheFolderAndShowsTheFirstReadersCards()
{
    TablesHarness h;
    writeNamedReader(h.folder.filePath("100.vtd"), 100, "Ann");
    writeNamedReader(h.folder.filePath("200.vtd"), 200, "Bob");
    h.start();
    // Right after start() the label still reads LOADING. This is because the folder load has not
    // finished when start() returns.
    QCOMPARE(h.labelText("lblActiveFolder"), QStringLiteral("LOADING"));
    // Loading is followed by the start-up's update check ("DOWNLOADING").
    QVERIFY(QTest::qWaitFor([&] { return !h.core().loadingInProgress() && !h.core().downloadInProgress(); }, 10000));
    // This reads "root folder" only after both the load and the start-up download have ended.
    QCOMPARE(h.labelText("lblActiveFolder"), QStringLiteral("root folder"));

    QTableView* readers = h.window().readerGrid();
    QTableView* cards = h.window().cardGrid();
    // There are two files, so there are two reader rows. Each builder file holds 2000 slots, so
    // the card grid shows 2000 rows for the current reader.
    QCOMPARE(readers->model()->rowCount(), 2);
    QCOMPARE(readers->currentIndex().row(), 0);
    QCOMPARE(cards->model()->rowCount(), 2000);
    QCOMPARE(cards->currentIndex().row(), 0);
    // The test does not fix the order of the two files. The expected holder is therefore taken
    // from whichever file sits in row 0: "100.vtd" gives Ann, anything else gives Bob.
    const QString first = readers->model()->index(0, 0).data().toString();
    const QString holder = first == "100.vtd" ? "Ann" : "Bob";
    QCOMPARE(cards->model()->index(0, 3).data().toString(), holder);
    // Only slot 1 holds a card in these files, so the last card ID is 1.
    QCOMPARE(h.labelText("lblLastCardID"), QStringLiteral("1"));
    // The serial label is the file name without its extension, e.g. "100.vtd" gives "100".
    QCOMPARE(h.labelText("txtVEKSerial"), QFileInfo(first).completeBaseName());
    QCOMPARE(h.labelText("txtNote"), QStringLiteral("[Click to change]"));
    QCOMPARE(h.window().progressBar()->value(), 0);

    // Picking the other reader in the grid loads its file.
    readers->selectionModel()->setCurrentIndex(readers->model()->index(1, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Table& readerTable = h.core().tables().tblVEKReaders();
    // Grid rows are zero-based and table record numbers are one-based, so grid row 1 is record 2.
    QCOMPARE(readerTable.recNo(), 2);
    QCOMPARE(cards->model()->index(0, 3).data().toString(), QString(holder == "Ann" ? "Bob" : "Ann"));
    QCOMPARE(cards->currentIndex().row(), 0);

    // Moving the card table moves the grid; picking a card row moves the table.
    Table& cardTable = h.core().tables().tblCards();
    QVERIFY(cardTable.moveToRecNo(50));
    // The same offset applies in the other direction: record 50 shows as grid row 49.
    QCOMPARE(cards->currentIndex().row(), 49);
    cards->selectionModel()->setCurrentIndex(cards->model()->index(7, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Picking grid row 7 moves the card table to record 8.
    QCOMPARE(cardTable.recNo(), 8);
    // Extended selection lets several card rows be picked at once. The marking menus act on such
    // selections.
    QCOMPARE(cards->selectionMode(), QAbstractItemView::ExtendedSelection);
}

void MainWindowTablesTest::lastCardIdClickGoesToThatCardRow()
{
    TablesHarness h;
    QVERIFY(ReaderFileBuilder(100)
                .set(25, CardField::CardNoSaved, 4711)
                .write(h.folder.filePath("100.vtd")));
    h.start();
    QVERIFY(QTest::qWaitFor([&] { return !h.core().loadingInProgress(); }, 10000));
    // Slot 25 is the only slot given a card, so it is the last card ID.
    QCOMPARE(h.labelText("lblLastCardID"), QStringLiteral("25"));

    Table& cardTable = h.core().tables().tblCards();
    QTableView* grid = h.window().cardGrid();
    // Moving to record 500 puts the table far from slot 25, so the click's effect shows.
    QVERIFY(cardTable.moveToRecNo(500));
    QTest::mouseClick(h.window().findChild<QLabel*>("lblLastCardID"), Qt::LeftButton);
    // Clicking the label moves the table to card ID 25 and the grid to row 24.
    QCOMPARE(cardTable.asInt(CardField::ID), 25);
    QCOMPARE(grid->currentIndex().row(), 24);
}

void MainWindowTablesTest::portListIsFilledAtFirstShowingWhileTheFolderLoads()
{
    TablesHarness h;
    writeNamedReader(h.folder.filePath("100.vtd"), 100, "Ann");
    h.start();
    // This is checked at once, so the port list below is inspected while loading still runs.
    QVERIFY(h.core().loadingInProgress());
    auto* portBox = h.window().findChild<QComboBox*>("cbPort");
    // The box holds at least one entry besides the trailing "refresh" item.
    QVERIFY(portBox->count() >= 2);
    QCOMPARE(portBox->itemText(portBox->count() - 1), QStringLiteral("refresh"));
    QVERIFY(QTest::qWaitFor([&] { return !h.core().loadingInProgress(); }, 10000));

    const QStringList lines = h.core().log().lines();
    // A value of -1 means the line was not found.
    qsizetype portLine = -1, completed = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Only the first port-listing line is kept, whether it reports found ports or the
        // missing-ports error. For the completion line, the last occurrence is kept.
        if (portLine < 0 && (lines[i].startsWith("> Found ") || lines[i].startsWith("> [ERROR] Ports do not exists")))
            portLine = i;
        if (lines[i].startsWith("> Loading completed."))
            completed = i;
    }
    // The ports must be listed before loading completes. On failure the whole log is printed.
    QVERIFY2(portLine >= 0 && completed > portLine, qPrintable(lines.join('\n')));
    // Listed once.
    QStringList portLines = lines.filter(QRegularExpression("^> (Found |\\[ERROR\\] Ports do not exists)"));
    // A set drops repeats, so the sizes are equal only if no port line occurs twice. For example,
    // two identical "> Found" lines give a list of 2 but a set of 1.
    QCOMPARE(QSet<QString>(portLines.begin(), portLines.end()).size(), portLines.size());
}

VEK02_QTEST(MainWindowTablesTest)
#include "MainWindowTablesTest.moc"

// "Update all readers" of the main window against vek02-sim: the menu item
// starts the site sync, whose window lists every reader with its bus, its
// slots and its result; Abort stops the buses and the last line names the
// readers with work left (unfinished, or on no bus), whose files keep what was
// not written.
#include "WindowOnSim.h"

#include "data/CardTable.h"
#include "core/LinkOperations.h"
#include "dialogs/SiteSyncDialog.h"
#include "link/OperationSequencer.h"
#include "link/PortScan.h"
#include "support/MarkedSlots.h"
#include "support/QtTestRegistry.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr qint32 ReaderA = 10001;
constexpr qint32 ReaderB = 10002;
constexpr qint32 ReaderOnNoBus = 90009;

// Slots 1..`marked` hold card 300000 + ID, marked for update.
bool writeMarkedFile(const QTemporaryDir& folder, qint32 serial, int marked)
{
    ReaderFileBuilder file(serial, 2000);
    for (int id = 1; id <= marked; ++id)
        file.set(id, CardField::CardNoSaved, 300000 + id)
            .set(id, CardField::FuncVEK, QStringLiteral("41"))
            .set(id, CardField::IsCardChanged, true);
    return file.write(folder.filePath(QStringLiteral("%1.vtd").arg(serial)));
}

// The slots of the reader's file still marked for update; -1 when it cannot be read.
int marksLeft(const QTemporaryDir& folder, qint32 serial)
{
    const QList<int> marked = markedSlots(folder.filePath(QStringLiteral("%1.vtd").arg(serial)));
    return marked == QList<int>{-1} ? -1 : int(marked.size());
}

SimState syncSimState()
{
    SimState state;
    state.reader(ReaderA, 2000, QStringLiteral("206"));
    state.reader(ReaderB, 2000, QStringLiteral("206"));
    state.reader(10003, 2000, QStringLiteral("206"));
    return state;
}

QStringList syncSimArgs()
{
    return {QStringLiteral("--bus"),    QStringLiteral("hlm"),      QStringLiteral("--reader"),
            QString::number(ReaderA),   QStringLiteral("--reader"), QString::number(ReaderB),
            QStringLiteral("--reader"), QStringLiteral("10003")};
}

// Once the start-up scan has let its port go.
bool scanDone(WindowOnSim& w)
{
    return QTest::qWaitFor([&] { return !w.core().link().isScanRunning(); }, WindowWaitMs);
}

// "Update all readers" from the menu beside "Update cards"; the sync's window.
SiteSyncDialog* updateAllReaders(WindowOnSim& w)
{
    auto* action = w.window().popupWriteAll()->findChild<QAction*>(QStringLiteral("Updateallreaders1"));
    if (!action)
        return nullptr;
    action->trigger();
    return w.window().findChild<SiteSyncDialog*>();
}

QString cell(SiteSyncDialog* dialog, qint32 serial, int column)
{
    const int row = dialog->rowOf(serial);
    return row < 0 ? QStringLiteral("no row") : dialog->readerList->item(row, column)->text();
}

} // namespace

class MainWindowSyncE2eTest : public QObject {
    Q_OBJECT
private slots:
    void updateAllReadersListsEveryReaderAsItIsWritten();
    void abortStopsTheBusAndNamesTheReadersLeft();
};

void MainWindowSyncE2eTest::updateAllReadersListsEveryReaderAsItIsWritten()
{
    SimProcess sim(syncSimArgs(), syncSimState());
    QVERIFY_SIM_UP(sim);
    WindowOnSim w(sim.device(), {});
    QVERIFY(w.ready);
    QVERIFY(writeMarkedFile(w.folder, ReaderA, 2));
    QVERIFY(writeMarkedFile(w.folder, ReaderB, 1));
    QVERIFY(writeMarkedFile(w.folder, 10003, 0));
    QVERIFY(writeMarkedFile(w.folder, ReaderOnNoBus, 1));
    QVERIFY2(w.start(), qPrintable(w.logText()));
    QVERIFY(scanDone(w));

    SiteSyncDialog* dialog = updateAllReaders(w);
    QVERIFY2(dialog, qPrintable(w.logText()));
    QVERIFY(dialog->isVisible());
    QVERIFY2(QTest::qWaitFor([&] { return !dialog->isRunning(); }, 4 * WindowWaitMs), qPrintable(w.logText()));

    QCOMPARE(dialog->readerList->rowCount(), 3);
    QCOMPARE(cell(dialog, ReaderA, SiteSyncDialog::BusColumn), sim.device());
    QCOMPARE(cell(dialog, ReaderA, SiteSyncDialog::SlotsColumn), QStringLiteral("2 of 2"));
    QCOMPARE(cell(dialog, ReaderA, SiteSyncDialog::ResultColumn), QStringLiteral("OK"));
    QCOMPARE(cell(dialog, ReaderB, SiteSyncDialog::SlotsColumn), QStringLiteral("1 of 1"));
    QCOMPARE(cell(dialog, ReaderB, SiteSyncDialog::ResultColumn), QStringLiteral("OK"));
    QCOMPARE(cell(dialog, ReaderOnNoBus, SiteSyncDialog::SlotsColumn), QStringLiteral("0 of 1"));
    QCOMPARE(cell(dialog, ReaderOnNoBus, SiteSyncDialog::ResultColumn), QStringLiteral("found on no bus"));
    // "Done" only when no work waits in the folder.
    QCOMPARE(dialog->lblSummary->text(),
             QStringLiteral("Finished with work left. Not reached: 90009 (1 slot waiting)"));
    QCOMPARE(marksLeft(w.folder, ReaderA), 0);
    QCOMPARE(marksLeft(w.folder, ReaderB), 0);
    QCOMPARE(marksLeft(w.folder, ReaderOnNoBus), 1);

    // The finished window closes with its button.
    QCOMPARE(dialog->btnAbort->text(), QStringLiteral("Close"));
    dialog->btnAbort->click();
    QVERIFY(QTest::qWaitFor([&] { return w.window().findChild<SiteSyncDialog*>() == nullptr; }, WindowWaitMs));
}

void MainWindowSyncE2eTest::abortStopsTheBusAndNamesTheReadersLeft()
{
    SimProcess sim(syncSimArgs(), syncSimState());
    QVERIFY_SIM_UP(sim);
    WindowOnSim w(sim.device(), {});
    QVERIFY(w.ready);
    constexpr int Marked = 30;
    QVERIFY(writeMarkedFile(w.folder, ReaderA, Marked));
    QVERIFY(writeMarkedFile(w.folder, ReaderB, Marked));
    QVERIFY(writeMarkedFile(w.folder, 10003, 0)); // on the bus, nothing to write
    QVERIFY(writeMarkedFile(w.folder, ReaderOnNoBus, 1));
    QVERIFY2(w.start(), qPrintable(w.logText()));
    QVERIFY(scanDone(w));

    SiteSyncDialog* dialog = updateAllReaders(w);
    QVERIFY2(dialog, qPrintable(w.logText()));
    // A second start while the sync runs is refused.
    QCOMPARE(updateAllReaders(w), dialog);
    QVERIFY(w.logged(QString::fromLatin1(OperationStillRunningLine)));

    // Abort once the first reader has a slot written.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return cell(dialog, ReaderA, SiteSyncDialog::SlotsColumn).startsWith(QStringLiteral("1 of")) ||
                            cell(dialog, ReaderB, SiteSyncDialog::SlotsColumn).startsWith(QStringLiteral("1 of"));
                 },
                 4 * WindowWaitMs),
             qPrintable(w.logText()));
    dialog->btnAbort->click();
    QVERIFY(!dialog->btnAbort->isEnabled());
    QVERIFY2(QTest::qWaitFor([&] { return !dialog->isRunning(); }, 4 * WindowWaitMs), qPrintable(w.logText()));

    // The reader under way stopped after the write in progress; the other never started.
    const qint32 first = dialog->rowOf(ReaderA) == 0 ? ReaderA : ReaderB;
    const qint32 second = first == ReaderA ? ReaderB : ReaderA;
    // The abort came after the search: the reader on no bus is listed as such.
    QCOMPARE(dialog->readerList->rowCount(), 2);
    QCOMPARE(cell(dialog, first, SiteSyncDialog::ResultColumn), QStringLiteral("aborted"));
    QCOMPARE(cell(dialog, ReaderOnNoBus, SiteSyncDialog::ResultColumn), QStringLiteral("found on no bus"));
    const int left = marksLeft(w.folder, first);
    QVERIFY2(left > 0 && left < Marked, qPrintable(QString::number(left)));
    QCOMPARE(marksLeft(w.folder, second), Marked);
    // Only readers with work are named, each with what waits in its file.
    QCOMPARE(dialog->lblSummary->text(),
             QStringLiteral("Aborted. Not finished: %1 (%2 slots waiting), %3 (%4 slots waiting). "
                            "Not reached: 90009 (1 slot waiting)")
                 .arg(ReaderA)
                 .arg(marksLeft(w.folder, ReaderA))
                 .arg(ReaderB)
                 .arg(marksLeft(w.folder, ReaderB)));
    QCOMPARE(dialog->btnAbort->text(), QStringLiteral("Close"));
    QVERIFY(dialog->btnAbort->isEnabled());
}

VEK02_QTEST(MainWindowSyncE2eTest)
#include "MainWindowSyncE2eTest.moc"

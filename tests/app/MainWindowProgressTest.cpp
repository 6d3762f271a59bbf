// The status bar's progress: the bar follows the operation's progress and
// stays shared with the folder loading; a long run shows its slots, elapsed
// time and time left over the bar, and the notice comes back after it.
#include "presenter/MainWindowRunProgress.h"
#include "app/MainWindowStatusBar.h"
#include "core/CoreTables.h"
#include "core/AppCore.h"
#include "core/CountUpClock.h"
#include "core/LinkOperations.h"
#include "core/RunProgress.h"
#include "support/QtTestRegistry.h"
#include "support/WindowHarness.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

Q_DECLARE_METATYPE(RunProgressReport)

class MainWindowProgressTest : public QObject {
    Q_OBJECT
private slots:
    void runProgressText_data();
    void runProgressText();
    void runOutcomeText();
    void theBarFollowsTheOperationAndTheLoading();
    void aRunShowsOverTheBarAndTheNoticeReturnsAfterIt();
};

void MainWindowProgressTest::runProgressText_data()
{
    QTest::addColumn<RunProgressReport>("report");
    QTest::addColumn<QString>("text");
    QTest::newRow("count not known yet") << RunProgressReport{Operation::ReadCards, 0, 0, 2000, std::nullopt}
                                         << "Read All Cards: 0 slots, 00:00:02 elapsed";
    QTest::newRow("no slot done") << RunProgressReport{Operation::UpdateCards, 0, 2000, 1000, std::nullopt}
                                  << "Update cards: 0 of 2000 slots, 00:00:01 elapsed";
    QTest::newRow("under way")
        << RunProgressReport{Operation::UpdateCards, 120, 2000, 144'000, 2'256'000, 74565}
        << "Update cards on 74565: 120 of 2000 slots, 00:02:24 elapsed, about 00:37:36 left";
    QTest::newRow("done") << RunProgressReport{Operation::ReadCards, 40, 40, 61'000, 0, 80001}
                          << "Read All Cards on 80001: 40 of 40 slots, 00:01:01 elapsed, about 00:00:00 left";
}

void MainWindowProgressTest::runProgressText()
{
    QFETCH(RunProgressReport, report);
    QFETCH(QString, text);
    QCOMPARE(::runProgressText(report), text);
}

void MainWindowProgressTest::runOutcomeText()
{
    QCOMPARE(::runOutcomeText({Operation::UpdateCards, 24, 24, 9'000, 0, 74565}),
             QStringLiteral("Update cards on 74565: 24 slots written"));
    QCOMPARE(::runOutcomeText({Operation::ReadFunctions, 2000, 2000, 9'000, 0, 80001}),
             QStringLiteral("Read All functions on 80001: 2000 slots read"));
    QVERIFY(::runOutcomeText({Operation::WriteCard, 1, 1, 0, 0, 74565}).isEmpty());
}

void MainWindowProgressTest::theBarFollowsTheOperationAndTheLoading()
{
    WindowHarness h;
    QProgressBar* bar = h.window().progressBar();
    LinkOperations& link = h.core().link();
    emit link.operationProgress(Operation::ReadCards, 0, 40);
    emit link.operationProgress(Operation::ReadCards, 10, 40);
    QCOMPARE(bar->maximum(), 40);
    QCOMPARE(bar->value(), 10);
    // The end of the operation empties the bar and keeps its range.
    emit link.operationProgress(Operation::ReadCards, 0, 0);
    QCOMPARE(bar->maximum(), 40);
    QCOMPARE(bar->value(), 0);

    // The folder loading drives the same bar.
    CoreTables& tables = h.core().tables();
    emit tables.progressMaxChanged(5);
    emit tables.progressStepped();
    emit tables.progressStepped();
    QCOMPARE(bar->maximum(), 5);
    QCOMPARE(bar->value(), 2);
    emit link.operationProgress(Operation::WriteCard, 1, 3);
    QCOMPARE(bar->maximum(), 3);
    QCOMPARE(bar->value(), 1);
}

void MainWindowProgressTest::aRunShowsOverTheBarAndTheNoticeReturnsAfterIt()
{
    WindowHarness h;
    MainWindowStatusBar* status = h.window().statusPanels();
    QProgressBar* bar = h.window().progressBar();
    status->showNotice(QStringLiteral("Read All Cards on reader 100: > ERROR: Card reading stopped, 3 slots read!"));
    RunProgress& run = h.core().link().runProgress();

    run.report(Operation::UpdateCards, 0, 10);
    QCOMPARE(bar->format(), QStringLiteral("Update cards: 0 of 10 slots, 00:00:00 elapsed"));
    h.clock.advance(30'000);
    run.report(Operation::UpdateCards, 5, 10);
    QVERIFY(bar->isTextVisible());
    QCOMPARE(bar->format(), QStringLiteral("Update cards: 5 of 10 slots, 00:00:30 elapsed, about 00:00:30 left"));
    // One clock: the clock panel shows the run's time, whatever the operation's own clock does.
    QCOMPARE(status->elapsedDisplay()->text(), QStringLiteral("00:00:30"));
    h.core().timeElapsed().reset();
    QCOMPARE(status->elapsedDisplay()->text(), QStringLiteral("00:00:30"));
    // The bar shows the run too; the words of the slot in hand do not move it.
    emit h.core().link().operationProgress(Operation::UpdateCards, 2, 3);
    QCOMPARE(bar->maximum(), 10);
    QCOMPARE(bar->value(), 5);
    QCOMPARE(status->notice(), QStringLiteral("Read All Cards on reader 100: > ERROR: Card reading stopped, 3 slots read!"));

    // The run ends with its operation; what the last failure said shows again.
    emit h.core().link().operationStalled(QStringLiteral(">> Request timed out!"));
    QVERIFY(status->runProgress().isEmpty());
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->format(), status->notice());
    status->clearNotice();
    QVERIFY(!bar->isTextVisible());
}

VEK02_QTEST(MainWindowProgressTest)
#include "MainWindowProgressTest.moc"

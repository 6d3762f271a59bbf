// What the window shows for the link operations' reports: captions while an
// operation runs and after, enabled states, and the status-bar notice.
#include "presenter/OperationPresenter.h"
#include "support/QtTestRegistry.h"

#include <QTest>

// Q_DECLARE_METATYPE registers these three types with Qt's meta-type system, which
// QTest::addColumn and QFETCH need for any type Qt does not already know. Without it, the
// data-driven slots below would not compile.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<QString>)

class OperationPresenterTest : public QObject {
    Q_OBJECT
private slots:
    // Each row sets either the running field or the available field, and leaves the other as
    // nullopt. The expected view then changes only the matching side: the caption follows running,
    // and enabled follows available.
    void reportChangesOnlyItsSide_data();
    void reportChangesOnlyItsSide();
    void abortNamesTheRunItAborts();
    void noticeNamesOperationReaderAndResult();
    void updateCheckEndsWithWhatItFound_data();
    void updateCheckEndsWithWhatItFound();
};

void OperationPresenterTest::reportChangesOnlyItsSide_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<std::optional<bool>>("running");
    QTest::addColumn<std::optional<bool>>("available");
    QTest::addColumn<std::optional<QString>>("caption");
    QTest::addColumn<std::optional<bool>>("enabled");
    // Both are empty optionals. The two names only say which column the empty value stands in:
    // none is an unreported field or an enabled state left alone, and same is a caption left as it
    // is.
    const std::optional<bool> none;
    const std::optional<QString> same;
    // While an operation runs, its caption is "Abort". Once it has ended, the caption goes back to
    // the operation's own name, such as "Read All Cards" or "Update cards".
    QTest::newRow("read cards runs") << Operation::ReadCards << std::optional(true) << none
                                     << std::optional(QStringLiteral("Abort")) << none;
    QTest::newRow("read cards ended") << Operation::ReadCards << std::optional(false) << none
                                      << std::optional(QStringLiteral("Read All Cards")) << none;
    QTest::newRow("read functions ended") << Operation::ReadFunctions << std::optional(false) << none
                                          << std::optional(QStringLiteral("Read All functions")) << none;
    QTest::newRow("update cards runs") << Operation::UpdateCards << std::optional(true) << none
                                       << std::optional(QStringLiteral("Abort")) << none;
    QTest::newRow("update cards ended") << Operation::UpdateCards << std::optional(false) << none
                                        << std::optional(QStringLiteral("Update cards")) << none;
    QTest::newRow("get parameters ended") << Operation::GetParameters << std::optional(false) << none
                                          << std::optional(QStringLiteral("Get parameters")) << none;
    // A report that gives only availability leaves the caption nullopt and carries the value over
    // unchanged into enabled: false stays false, and true stays true.
    QTest::newRow("get parameters unavailable") << Operation::GetParameters << none << std::optional(false)
                                                << same << std::optional(false);
    QTest::newRow("scan available") << Operation::Scan << none << std::optional(true) << same
                                    << std::optional(true);
    QTest::newRow("search unavailable") << Operation::Search << none << std::optional(false) << same
                                        << std::optional(false);
}

void OperationPresenterTest::reportChangesOnlyItsSide()
{
    QFETCH(Operation, operation);
    QFETCH(std::optional<bool>, running);
    QFETCH(std::optional<bool>, available);
    QFETCH(std::optional<QString>, caption);
    QFETCH(std::optional<bool>, enabled);
    // The report is brace-built in the order operation, running, available, which matches the
    // order of the data columns.
    const OperationView view = presentOperation({operation, running, available});
    QCOMPARE(view.caption, caption);
    QCOMPARE(view.enabled, enabled);
}

void OperationPresenterTest::abortNamesTheRunItAborts()
{
    // Every case is an UpdateCards report. The cases vary whether it is running, which reader's
    // serial the run has, and which serial the window shows.
    struct Case {
        const char* name;
        std::optional<bool> running;
        qint64 runSerial;
        qint64 shownSerial;
        QString caption;
        QString hint;
    };
    // The caption adds the run's serial only when that serial is known and differs from the one
    // shown. So 74565 against 74566 or against 0 gives "Abort 74565", while 74565 against 74565,
    // or a run serial of 0, gives plain "Abort". The hint names the reader whenever the run serial
    // is non-zero. An ended run shows the operation's caption with an empty hint.
    const Case cases[] = {
        {"its own reader", true, 74565, 74565, "Abort", "Abort Update cards on reader 74565"},
        {"another reader shown", true, 74565, 74566, "Abort 74565", "Abort Update cards on reader 74565"},
        {"no reader shown", true, 74565, 0, "Abort 74565", "Abort Update cards on reader 74565"},
        {"no reader known", true, 0, 74566, "Abort", "Abort Update cards"},
        {"ended", false, 74565, 74566, "Update cards", ""},
    };
    for (const Case& c : cases) {
        // Available is left nullopt, so only running and the two serials decide the caption and
        // the hint.
        OperationReport report{Operation::UpdateCards, c.running, std::nullopt};
        report.runSerial = c.runSerial;
        report.shownSerial = c.shownSerial;
        const OperationView view = presentOperation(report);
        // QVERIFY2 is used so that a failure message carries the case's name from the table.
        QVERIFY2(view.caption == c.caption, c.name);
        QVERIFY2(view.abortHint == c.hint, c.name);
    }
}

void OperationPresenterTest::noticeNamesOperationReaderAndResult()
{
    // The notice is the operation's caption, then "on reader" and the serial, then the result
    // after a colon.
    QCOMPARE(operationNotice(Operation::WriteCard, 74565, QStringLiteral("ERROR: Another reader operation is still running!")),
             QStringLiteral("Change card on reader 74565: ERROR: Another reader operation is still running!"));
    // A log line's ">" and the spaces around the result are no part of the notice.
    QCOMPARE(operationNotice(Operation::SetParameters, 12, QStringLiteral("  > Reply time-out! ")),
             QStringLiteral("Set parameters on reader 12: Reply time-out!"));
    // Every leading ">" is dropped, two of them here, and so are the spaces, which leaves "Request
    // timed out!".
    QCOMPARE(operationNotice(Operation::ReadCards, 12, QStringLiteral(">> Request timed out!")),
             QStringLiteral("Read All Cards on reader 12: Request timed out!"));
}

// Each row is a log of the update check. The outcome comes from the line that says what was found,
// not from the closing "Download completed" line that ends each non-empty row.
void OperationPresenterTest::updateCheckEndsWithWhatItFound_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("outcome");
    // When no version is found or the connection fails, the finding line loses its ">" and is
    // prefixed with "New version: ".
    QTest::newRow("none") << QStringList{"> Downloading files. [th7]", "> Checking version...",
                                         "> No new version found.", "> Download completed. [th7]"}
                          << QStringLiteral("New version: No new version found.");
    QTest::newRow("no connection") << QStringList{"> Downloading files. [th7]", "> Net connection failed.",
                                                  "> Download completed. [th7]"}
                                   << QStringLiteral("New version: Net connection failed.");
    // For a saved version, the "saved in:" line is joined with the path on the line after it, so
    // the outcome names where the file went.
    QTest::newRow("saved") << QStringList{"> New version 3.1 found.", "> Downloading. Please wait...",
                                          "> New version saved in:", "/opt/vek02", "> Download completed. [th7]"}
                           << QStringLiteral("New version saved in: /opt/vek02");
    QTest::newRow("wrong size") << QStringList{"> Downloading. Please wait...", "> Wrong size. Please, try again",
                                               "> Download completed. [th7]"}
                                << QStringLiteral("New version: Wrong size. Please, try again");
    // An empty log gives an empty outcome, not a bare "New version:" prefix.
    QTest::newRow("nothing logged") << QStringList{} << QString();
}

void OperationPresenterTest::updateCheckEndsWithWhatItFound()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, outcome);
    QCOMPARE(updateCheckOutcome(lines), outcome);
}

// The class is declared with Q_OBJECT inside this source file, so the moc output included after
// this line supplies its meta-object code; without it the private slots could not be found or
// linked.
VEK02_QTEST(OperationPresenterTest)
#include "OperationPresenterTest.moc"

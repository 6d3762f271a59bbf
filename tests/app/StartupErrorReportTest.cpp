/*
 * These tests exercise the error reporter over a core built on a scripted question box and a
 * virtual clock. Its URL opener records each URL and reports success instead of opening anything.
 * init() gives every test a fresh folder, core and reporter, and cleanup() unhooks the reporter
 * from the application before freeing it and then the core. The tests cover a pending report shown
 * once, with its mail draft opened either at once or only on request. They also cover an exception
 * from an event handler that is reported and kept as a file with the last log lines.
 */
#include "app/ErrorReporter.h"
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"
#include "core/BugReport.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <stdexcept>

namespace {
// An object whose event handler fails the way an unexpected error does.
class FailingObject : public QObject {
public:
    // Throws on every event, so sending it any event goes through the application's exception
    // handling.
    bool event(QEvent*) override { throw std::runtime_error("table closed"); }
};
} // namespace

class StartupErrorReportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pendingReportIsShownOnceWithAutomaticDraft();
    void sendButtonOpensTheDraftOnlyWhenChosen_data();
    void sendButtonOpensTheDraftOnlyWhenChosen();
    void exceptionFromAnEventHandlerIsReportedAtOnce();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    VirtualClock m_clock;
    ScriptedQuestions m_questions;
    std::unique_ptr<AppCore> m_core;
    // Holds the URLs the reporter asked to open, in order.
    QList<QUrl> m_opened;
    std::unique_ptr<ErrorReporter> m_reporter;
};

void StartupErrorReportTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_questions.clearAsked();
    m_questions.script.clear();
    m_opened.clear();
    m_core = std::make_unique<AppCore>(m_dir->path(), m_clock, m_questions);
    m_reporter = std::make_unique<ErrorReporter>(*m_core, m_questions, [this](const QUrl& url) {
        m_opened << url;
        return true;
    });
}

void StartupErrorReportTest::cleanup()
{
    // The application's pointer is cleared before the reporter is destroyed, so the application
    // never holds a freed reporter. The reporter is then reset before the core it refers to.
    static_cast<ReportingApplication*>(qApp)->setReporter(nullptr);
    m_reporter.reset();
    m_core.reset();
}

void StartupErrorReportTest::pendingReportIsShownOnceWithAutomaticDraft()
{
    // Leaves a pending report in the folder, as a crashed run would.
    QVERIFY(BugReport::writePending(m_dir->path(), "VEK02 bug report\nx\nTime: t\nError: Signal SIGSEGV\n"));
    m_reporter->showPendingReport();

    QCOMPARE(m_questions.asked().size(), 1);
    QCOMPARE(m_questions.asked().first().kind, QStringLiteral("error"));
    QVERIFY(m_questions.asked().first().text.contains("Signal SIGSEGV"));
    // Sending is not switched off here, so the mail draft is opened with no question asked about
    // it.
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(QUrlQuery(m_opened.first()).queryItemValue("subject"), QStringLiteral("bug report - VEK"));
    QVERIFY(QUrlQuery(m_opened.first()).queryItemValue("body", QUrl::FullyDecoded)
                .startsWith("VEK02. Version 3.0; " + m_core->appBitness() + "\n\nVEK02 bug report"));

    // A second call asks nothing more, because the pending report was used up by the first.
    m_reporter->showPendingReport();
    QCOMPARE(m_questions.asked().size(), 1);
}

void StartupErrorReportTest::sendButtonOpensTheDraftOnlyWhenChosen_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("drafts");
    // Only answer 0 ("Send bug report") opens a draft. Answer 1 ("Close") and -1 (the box closed)
    // open none.
    QTest::newRow("Send bug report") << 0 << 1;
    QTest::newRow("Close") << 1 << 0;
    QTest::newRow("box closed") << -1 << 0;
}

void StartupErrorReportTest::sendButtonOpensTheDraftOnlyWhenChosen()
{
    QFETCH(int, answer);
    QFETCH(int, drafts);
    // With sending off, the reporter asks the user to choose instead of opening the draft.
    m_core->setSendBugReport(false);
    QVERIFY(BugReport::writePending(m_dir->path(), "VEK02 bug report\nx\nTime: t\nError: boom\n"));
    m_questions.script = {answer};
    m_reporter->showPendingReport();
    QCOMPARE(m_questions.asked().size(), 1);
    QCOMPARE(m_questions.asked().first().kind, QStringLiteral("choose"));
    QCOMPARE(m_opened.size(), drafts);
}

void StartupErrorReportTest::exceptionFromAnEventHandlerIsReportedAtOnce()
{
    m_core->setSendBugReport(false);
    m_core->log().append("> last line before");
    static_cast<ReportingApplication*>(qApp)->setReporter(m_reporter.get());

    FailingObject failing;
    QEvent event(QEvent::User);
    // The exception does not escape sendEvent. It is caught and reported, and the call returns
    // false.
    QCOMPARE(QCoreApplication::sendEvent(&failing, &event), false);

    QCOMPARE(m_questions.asked().size(), 1);
    QVERIFY(m_questions.asked().first().text.contains("Unhandled exception: table closed"));
    // The report is kept as exactly one vek02-bugreport-*.txt file in the core's folder.
    const QStringList kept = QDir(m_dir->path()).entryList({"vek02-bugreport-*.txt"});
    QCOMPARE(kept.size(), 1);
    QFile report(QDir(m_dir->path()).filePath(kept.first()));
    QVERIFY(report.open(QIODevice::ReadOnly));
    QVERIFY(report.readAll().contains("Last log lines:\n> last line before\n"));
}

int main(int argc, char** argv)
{
    // A ReportingApplication must exist, because the tests cast qApp to that type.
    ReportingApplication app(argc, argv);
    StartupErrorReportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "StartupErrorReportTest.moc"

/*
 * Checks the crash reporting path. BugReport formats a report, keeps it as a pending file and
 * turns it into a mailto draft. CrashHandler, once installed, keeps the recent log lines and
 * writes a report when the process dies from a fatal signal or an unhandled exception. The death
 * tests run the crashing code in a child process through EXPECT_EXIT and then read the report file
 * it left.
 */
#include "core/BugReport.h"
#include "core/CrashHandler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty string, so the checks that follow fail instead
    // of crashing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void recordLines(int count)
{
    // Lines are numbered from 0, so the window of newest lines in the report can be checked by
    // index.
    for (int i = 0; i < count; ++i)
        CrashHandler::recordLine(QStringLiteral("> line %1").arg(i));
}

} // namespace

TEST(BugReport, PendingReportIsShownOnceAndKept)
{
    QTemporaryDir dir;
    // With nothing pending, takePending gives an empty result.
    EXPECT_FALSE(BugReport::takePending(dir.path()));

    const QString text = BugReport::format({"VEK02. Version 3.0; 64bit", "2024-05-01T10:00:00",
                                            "Unhandled exception: boom", {"> a", "> b"}, {"#0 main"}});
    EXPECT_EQ(text, "VEK02 bug report\nVEK02. Version 3.0; 64bit\nTime: 2024-05-01T10:00:00\n"
                    "Error: Unhandled exception: boom\n\nLast log lines:\n> a\n> b\n\nBacktrace:\n#0 main\n");
    ASSERT_TRUE(BugReport::writePending(dir.path(), text));

    // takePending gives the text together with another path that holds the same text. A second
    // call finds nothing, so a report is shown only once.
    const auto shown = BugReport::takePending(dir.path());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, text);
    EXPECT_NE(shown->path, BugReport::pendingPath(dir.path()));
    EXPECT_EQ(readText(shown->path), text);
    EXPECT_FALSE(BugReport::takePending(dir.path()));
}

TEST(BugReport, MailDraftCarriesSubjectBodyAndReportIntact)
{
    // The text holds &, =, #, % and +, so the test shows that the query encoding keeps each of
    // them intact.
    const BugReport::Shown report{"Error: a&b=c #1 50% +x\nnext line", "/tmp/vek02-bugreport-1.txt"};
    const QUrl url = BugReport::mailDraft("bug report - VEK", "VEK02. Version 3.0; 64bit", report);
    EXPECT_EQ(url.scheme(), "mailto");
    // Subject and body go into the query, which leaves the path empty.
    EXPECT_TRUE(url.path().isEmpty());
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "bug report - VEK");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
              "VEK02. Version 3.0; 64bit\n\nError: a&b=c #1 50% +x\nnext line\n"
              "Report file: /tmp/vek02-bugreport-1.txt");

    const BugReport::Shown huge{QString(100'000, 'x'), "/tmp/r.txt"};
    // A 100,000-character report is cut so that the encoded URL stays under 2000 bytes.
    EXPECT_LT(BugReport::mailDraft("s", "b", huge).toEncoded().size(), 2000);
}

TEST(CrashHandlerDeathTest, FatalSignalLeavesAReportWithTheLastLines)
{
    // Each signal gets its own folder and its own child process, because each child dies.
    for (const int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("report.txt");
        // The child installs the handler, records 25 lines and raises the signal. The test passes
        // only if the child then dies by that same signal, so the handler must not stop the signal
        // from killing it.
        EXPECT_EXIT(
            {
                CrashHandler::install(path, "VEK02. Version 3.0; 64bit");
                recordLines(25);
                std::raise(sig);
            },
            testing::KilledBySignal(sig), "")
            << sig;
        const QString report = readText(path);
        // The time is checked only for its first character, so its exact value is never compared.
        EXPECT_TRUE(report.startsWith("VEK02 bug report\nVEK02. Version 3.0; 64bit\nTime: 2")) << report.toStdString();
        EXPECT_TRUE(report.contains(" UTC\nError: Signal SIG")) << report.toStdString();
        // The newest 20 lines, oldest first.
        EXPECT_TRUE(report.contains("Last log lines:\n> line 5\n> line 6\n")) << report.toStdString();
        EXPECT_TRUE(report.contains("> line 24\n\nBacktrace:\n")) << report.toStdString();
        EXPECT_FALSE(report.contains("> line 4\n"));
        // Some backtrace text must follow the heading.
        EXPECT_GT(report.section("Backtrace:\n", 1).size(), 0);
    }
}

TEST(CrashHandlerDeathTest, UnhandledExceptionIsReportedAndNotOverwrittenByTheAbort)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    EXPECT_EXIT(
        {
            CrashHandler::install(path, "VEK02. Version 3.0; 64bit");
            CrashHandler::recordLine("> before");
            try {
                throw std::runtime_error("boom");
            } catch (...) {
                // std::terminate after the catch aborts with SIGABRT. The report must keep the
                // exception's cause, and the abort must not replace it with a signal entry.
                std::terminate();
            }
        },
        testing::KilledBySignal(SIGABRT), "");
    const QString report = readText(path);
    EXPECT_TRUE(report.contains("Error: Unhandled exception: boom\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("Last log lines:\n> before\n")) << report.toStdString();
    EXPECT_FALSE(report.contains("Signal"));
}

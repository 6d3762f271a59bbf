/*
 * These tests cover start-up: choosing the program folder and whether self-update is allowed, a
 * downloaded copy that hands over and exits, and creation of the windows. A writable executable
 * folder is used as it is. A folder that cannot be written, or an installation prefix, falls back
 * to the app-data folder. The hand-over test runs the built executable under the copy name
 * "_vek02" beside a running process named vek02, and it is skipped when that executable is absent.
 * The window test writes a settings file first and checks that the main window, its settings
 * dialog and the core all read it.
 */
#include "app/Startup.h"
#include "app/MainWindow.h"
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"
#include "settings/SettingsDialogModel.h"
#include "settings/dialog/SettingsDialog.h"
#include "support/QtTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void programFolderIsTheExecutablesWhenWritable();
    void downloadedCopyEndsWithoutWindowWhileTheProgramStillRuns();
    void windowsAreCreatedInOrderAndTheSettingsDialogReadsItsSettings();
};

void StartupTest::programFolderIsTheExecutablesWhenWritable()
{
    QTemporaryDir dir;
    const QString appData = dir.filePath("appdata/VEK02");

    const Startup::ProgramFolder portable = Startup::chooseProgramFolder(dir.path(), appData);
    QCOMPARE(portable.path, QDir::cleanPath(dir.path()));
    QVERIFY(portable.selfUpdateAllowed);
    // The writability probe leaves nothing behind, so the folder holds no files afterwards.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()); // the probe is gone

    // A folder nobody can write into (here: one below a plain file).
    QFile file(dir.filePath("plain"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // No folder can be created below a plain file. The choice therefore falls back to the app-data
    // folder, which is created.
    const Startup::ProgramFolder installed = Startup::chooseProgramFolder(dir.filePath("plain/bin"), appData);
    QCOMPARE(installed.path, appData);
    QVERIFY(!installed.selfUpdateAllowed);
    QVERIFY(QFileInfo(appData).isDir());

    // An installation's bin/ is installed even where it may be written (root,
    // a prefix of the user's own).
    QVERIFY(QDir().mkpath(dir.filePath("usr/bin")) && QDir().mkpath(dir.filePath("usr/share/applications")));
    // A desktop entry under share/applications marks usr/bin as an installation prefix, so app
    // data is chosen even though the folder is writable.
    QFile entry(dir.filePath("usr/share/applications/org.vek02.vek02.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.close();
    const Startup::ProgramFolder prefix = Startup::chooseProgramFolder(dir.filePath("usr/bin"), appData);
    QCOMPARE(prefix.path, appData);
    QVERIFY(!prefix.selfUpdateAllowed);

    // An executable named vek02, unlike the _vek02 copy in the next test, is not handed over.
    QVERIFY(!Startup::handOverIfDownloadedCopy("/opt/vek/vek02", "vek02"));
}

void StartupTest::downloadedCopyEndsWithoutWindowWhileTheProgramStillRuns()
{
    const QString program = qEnvironmentVariable("VEK02_BUILD_DIR") + "/bin/vek02";
    if (!QFileInfo::exists(program))
        QSKIP("the vek02 executable is not built");

    QTemporaryDir dir;
    // The installed program is still running (a copy of `sleep` under its name).
    QVERIFY(QFile::copy("/bin/sleep", dir.filePath("vek02")));
    qint64 runningPid = 0;
    QVERIFY(QProcess::startDetached(dir.filePath("vek02"), {"60"}, dir.path(), &runningPid));
    QVERIFY(QFile::copy(program, dir.filePath("_vek02")));

    QProcess copy;
    copy.start(dir.filePath("_vek02"), {});
    // Were a window shown, the process would keep running.
    const bool ended = copy.waitForFinished(30'000);
    ::kill(pid_t(runningPid), SIGKILL);
    if (!ended)
        copy.kill();
    QVERIFY(ended);
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    QCOMPARE(copy.exitCode(), 0);

    QFile installed(dir.filePath("vek02"));
    QFile sleep("/bin/sleep");
    QVERIFY(installed.open(QIODevice::ReadOnly) && sleep.open(QIODevice::ReadOnly));
    // The installed file still matches sleep, so the copy did not replace a program that was still
    // running.
    QVERIFY(installed.readAll() == sleep.readAll());
    // No settings file appears next to the copy.
    QVERIFY(!QFile::exists(dir.filePath("vek02.ini")));
}

void StartupTest::windowsAreCreatedInOrderAndTheSettingsDialogReadsItsSettings()
{
    QTemporaryDir dir;
    VirtualClock clock;
    ScriptedQuestions questions;
    AppCore core(dir.path(), clock, questions);
    QFile ini(core.settingsFilePath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The settings file sets the port type to 2 and turns report sending off before the windows
    // are built.
    ini.write("[TimeSett]\naUSBorSerial=2\n[ReportSett]\naSendReport=0\n");
    ini.close();

    Startup::Windows windows(core, questions);
    QCOMPARE(windows.main().windowTitle(), QStringLiteral("VEK02 simple programator"));
    // The settings dialog is the main window's child named Form3, and it is the same object the
    // Windows holder returns.
    QCOMPARE(windows.main().findChild<SettingsDialog*>("Form3"), &windows.settings());
    QCOMPARE(windows.settings().model().portType(), 2);
    QVERIFY(!windows.settings().model().sendReport());
    // The core's automatic bug-report sending follows the same file.
    QVERIFY(!core.sendBugReportAutomatically());
}

VEK02_QTEST(StartupTest)
#include "StartupTest.moc"

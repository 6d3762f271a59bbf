/*
 * Runs UpdateCheck end to end against an UpdateServerRig on the loopback interface. Each test
 * serves a version file of the form version;size, optionally followed by ;sha256, plus the
 * executable. It writes the server address and user into the program folder's settings file and
 * runs one check through the event loop. It then compares the core's log, the paths and
 * Authorization headers the rig recorded, the saved file and the programs the check asked to
 * start. Tests that try several cases call SetUp again to get a fresh core and check over the same
 * temporary folder, clock, question script and secret store.
 */
#include "UpdateServerRig.h"

#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"
#include "support/QtPrinters.h"
#include "update/SecretStore.h"
#include "update/UpdateCheck.h"
#include "update/UpdateSettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Forty copies of a 28-byte script, 1120 bytes in all; version files announcing exactly this size
// pass the size check, and the saved download is compared to it byte for byte.
const QByteArray kExecutable = QByteArray("#!/bin/sh\n# the new version\n").repeated(40);
const QString kVersionPath = QStringLiteral("/nyxtasoftware/VEK/activeversion.txt");

// Answers every read at once, with the same password and an empty second argument, and records
// each key asked for; writes report completion without storing anything.
class FakeSecretStore : public SecretStore {
public:
    void read(const QString& key, ReadDone done) override
    {
        // The credentials test reads this list to see which key the check builds from the user and
        // the server host.
        asked << key;
        done(QStringLiteral("s3cret99"), {});
    }
    void write(const QString&, const QString&, WriteDone done) override { done({}); }
    QStringList asked;
};

// An application core over a temporary program folder with an update check
// that trusts the test certificate authority and records what it would start.
class UpdateCheckFixture : public ::testing::Test {
protected:
    // Also called again by table-like tests: a fresh core, check and records.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The check is built over *core, so it must go first: replacing the core below while the
        // old check still lived would leave that check referring to a destroyed core.
        check.reset();
        // Clearing the records matters only when a test calls SetUp again; the first call from
        // gtest finds them empty.
        started.clear();
        maxima.clear();
        closeRequests = 0;
        // The virtual clock serves as the core's timer factory.
        core = std::make_unique<AppCore>(folder.path(), clock, questions);
        check = std::make_unique<UpdateCheck>(*core, &secrets);
        // Without the test authority the rig's certificate would not verify;
        // ACertificateOfAnUnknownAuthorityIsRefused swaps in another authority after this.
        check->setExtraCaCertificates(UpdateServerRig::testAuthority());
        // Keeps the unreachable-server case from waiting long.
        check->setConnectTimeoutMs(2000);
        // Nothing is launched: the path is recorded, and returning true reports a successful
        // start.
        check->setStartProgram([this](const QString& program) {
            started << program;
            return true;
        });
        // These connections have no context object and end with the objects they watch, so a later
        // SetUp does not count the same signal twice.
        QObject::connect(core.get(), &AppCore::closeRequested, [this] { ++closeRequests; });
        QObject::connect(check.get(), &UpdateCheck::progressMaxChanged, [this](qint64 max) { maxima << max; });
    }

    // Builds a new rig, dropping any earlier one, that answers the version path with versionFile
    // and the executable's path in the same folder with executable, then points the settings at it
    // with an empty user.
    void serve(bool https, const QByteArray& versionFile, const QByteArray& executable = kExecutable)
    {
        server = std::make_unique<UpdateServerRig>(https);
        ASSERT_TRUE(server->start());
        // Status, body, and whether to close the connection without answering.
        server->answer(kVersionPath, {200, versionFile, false});
        server->answer(QStringLiteral("/nyxtasoftware/VEK/") + core->exeFileName(), {200, executable, false});
        configure(server->baseUrl(), QString());
    }

    // A failing ASSERT here returns only from this helper, not from the test, so the test body
    // goes on after a failed write.
    void configure(const QString& url, const QString& user)
    {
        QString error;
        ASSERT_TRUE(writeUpdateSettings(core->settingsFilePath(), {url, user}, &error)) << error.toStdString();
    }

    // Runs one check from the menu (not the start-up pass) to its end.
    void runCheck(bool startupPass = false)
    {
        core->setStartupPass(startupPass);
        bool done = false;
        // done lives in this stack frame, so the connection is removed before returning; a later
        // finished signal would otherwise write to a dead variable.
        auto connection = QObject::connect(check.get(), &UpdateCheck::finished, [&done] { done = true; });
        check->checkForNewVersion();
        QElapsedTimer elapsed;
        elapsed.start();
        // The check works through network events, so the loop pumps them in slices of up to 20 ms
        // until finished fires or 30 s pass; the 1 ms sleep keeps it from spinning.
        while (!done && !elapsed.hasExpired(30000)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(1);
        }
        QObject::disconnect(connection);
        ASSERT_TRUE(done) << "the update check did not end";
    }

    // The log with the thread number replaced by N.
    QStringList log() const
    {
        // Thread numbers differ between runs; a tag such as "[th42]" becomes "[thN]", so expected
        // logs can list whole lines.
        QStringList lines = core->log().lines();
        for (QString& line : lines)
            line.replace(QRegularExpression(QStringLiteral("\\[th\\d+\\]")), QStringLiteral("[thN]"));
        return lines;
    }

    // Where a downloaded version is saved: the program folder, with the executable's file name
    // behind a leading underscore.
    QString downloadedPath() const { return QDir(folder.path()).filePath("_" + core->exeFileName()); }

    QString versionLine(const QByteArray& exe = kExecutable) const { return QString::number(exe.size()); }

    VirtualClock clock;
    ScriptedQuestions questions;
    // Not recreated by SetUp, so files written in an earlier round stay visible in the next one.
    QTemporaryDir folder;
    FakeSecretStore secrets;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<UpdateCheck> check;
    std::unique_ptr<UpdateServerRig> server;
    QStringList started;
    QList<qint64> maxima;
    int closeRequests = 0;
};

} // namespace

TEST_F(UpdateCheckFixture, TheSameVersionIsNoNewVersion)
{
    // Only the version file is requested; the size field is never compared because no download
    // follows.
    serve(true, "3.0;1234");
    runCheck();
    EXPECT_EQ(log(), QStringList({"> Downloading files. [thN]", "> Checking version...", "> No new version found.",
                                  "> Download completed. [thN]"}));
    EXPECT_EQ(server->requests, QStringList({kVersionPath}));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(core->downloadInProgress());
    EXPECT_FALSE(core->newVersionStarted());
}

TEST_F(UpdateCheckFixture, ANewerVersionOfTheRightSizeIsSavedAndStarted)
{
    serve(true, ("3.1;" + QByteArray::number(kExecutable.size())));
    runCheck();
    EXPECT_EQ(log(), QStringList({"> Downloading files. [thN]", "> Checking version...", "> New version 3.1 found.",
                                  "> Downloading. Please wait...", "> New version saved in:",
                                  QDir::toNativeSeparators(folder.path() + "/"), "> Download completed. [thN]"}));
    // The file must hold exactly the served bytes.
    QFile saved(downloadedPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), kExecutable);
    // The saved file must be executable by its owner before it is started.
    EXPECT_TRUE(saved.permissions() & QFile::ExeOwner);
    EXPECT_EQ(started, QStringList({downloadedPath()}));
    EXPECT_TRUE(core->newVersionStarted());
    EXPECT_EQ(closeRequests, 0); // a check from the menu leaves the window open
    // At some point during the download the progress maximum is set to the executable's size.
    EXPECT_TRUE(maxima.contains(kExecutable.size()));
    // The same thread number at the start and at the end.
    const QStringList lines = core->log().lines();
    // Compares everything from "[th" to the end of the first and last lines, so the thread that
    // began the check must be the one that ended it.
    EXPECT_EQ(lines.first().mid(lines.first().indexOf("[th")), lines.last().mid(lines.last().indexOf("[th")));
}

TEST_F(UpdateCheckFixture, ASizeThatIsNotExactlyTheBytesReceivedIsRefused)
{
    // Each case is refused: one byte over, a trailing line break (fields are not trimmed), and no
    // size field at all.
    const QByteArray size = QByteArray::number(kExecutable.size());
    const QByteArray versionFiles[] = {
        "3.1;" + QByteArray::number(kExecutable.size() + 1), // one byte too large
        "3.1;" + size + "\n",                                // a line break after the size
        "3.1",                                               // no size at all
    };
    for (const QByteArray& versionFile : versionFiles) {
        // gtest already ran SetUp before the body, so the first round runs it twice; resetting the
        // check first makes that harmless.
        SetUp();
        serve(true, versionFile);
        runCheck();
        const QStringList lines = log();
        EXPECT_TRUE(lines.contains("> Wrong size. Please, try again")) << versionFile.toStdString();
        EXPECT_FALSE(lines.contains("> New version saved in:")) << versionFile.toStdString();
        EXPECT_FALSE(QFile::exists(downloadedPath())) << versionFile.toStdString();
        EXPECT_TRUE(started.isEmpty()) << versionFile.toStdString();
        EXPECT_FALSE(core->newVersionStarted());
    }
}

TEST_F(UpdateCheckFixture, AnUnreadableVersionIsAnErrorAndNoNewVersion)
{
    // Dropping the first full stop turns "3.0.1" into "30.1", which does not parse as an integer;
    // the error line comes before the usual "No new version found.".
    serve(true, "3.0.1;1234");
    runCheck();
    EXPECT_EQ(log(), QStringList({"> Downloading files. [thN]", "> Checking version...",
                                  "> Error: '30.1' is not a valid integer value", "> No new version found.",
                                  "> Download completed. [thN]"}));
}

TEST_F(UpdateCheckFixture, AMissingVersionFileIsAProtocolError)
{
    serve(true, "3.1;1");
    // Replaces the 200 answer that serve set for the same path, so the rig answers 404.
    server->answer(kVersionPath, {404, "gone", false});
    runCheck();
    const QStringList lines = log();
    // The five lines are the start line, "Checking version...", the error, "No new version found."
    // and the completion line.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[2].startsWith("> IError protocol: ")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith("; HTTP code: 404")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "> No new version found.");
}

TEST_F(UpdateCheckFixture, AConnectionClosedWithoutAnswerAndAnUnreachableServer)
{
    serve(true, "3.1;1");
    // The rig reads the request and drops the connection without sending a status line.
    server->answer(kVersionPath, {0, {}, true});
    runCheck();
    EXPECT_TRUE(log().contains("> IError: connection was closed gracefully!")) << log().join('\n').toStdString();

    SetUp();
    // Starting a rig and then closing it yields a loopback port that refuses connections; for a
    // failed connect the expected log has no "Checking version..." line.
    UpdateServerRig closed(true);
    ASSERT_TRUE(closed.start());
    const QString url = closed.baseUrl();
    closed.close(); // nothing listens there any more
    configure(url, {});
    runCheck();
    EXPECT_EQ(log(), QStringList({"> Downloading files. [thN]", "> Net connection failed.",
                                  "> Download completed. [thN]"}));

    SetUp();
    // An empty URL ends the same way as a refused connection.
    configure({}, {}); // no server configured
    runCheck();
    EXPECT_TRUE(log().contains("> Net connection failed."));
}

TEST_F(UpdateCheckFixture, TwoQuickChecksRunOneThread)
{
    serve(true, "3.0;1");
    // runCheck sets the pass too, but the two direct calls come before it.
    core->setStartupPass(false);
    check->checkForNewVersion();
    check->checkForNewVersion();
    runCheck(); // the third is refused too while the first runs; this waits for its end
    // A single start line and a single request show that the second and third calls started
    // nothing.
    EXPECT_EQ(log().count("> Downloading files. [thN]"), 1);
    EXPECT_EQ(server->requests.size(), 1);
    EXPECT_FALSE(core->downloadInProgress());
}

TEST_F(UpdateCheckFixture, TheStartUpPassClosesTheWindowAfterStartingANewVersion)
{
    serve(true, ("3.1;" + QByteArray::number(kExecutable.size())));
    // In the start-up pass a started new version leads to one close request, and the pass flag is
    // cleared.
    runCheck(true);
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(log().last(), "> Download completed. [thN]");
    EXPECT_FALSE(core->startupPass());

    // Without a new version the start-up goes on to the port scan instead.
    SetUp();
    int finishedStartups = 0;
    QObject::connect(core.get(), &AppCore::startupFinished, [&finishedStartups] { ++finishedStartups; });
    serve(true, "3.0;1");
    // With no newer version there is no close request, and startupFinished fires once.
    runCheck(true);
    EXPECT_EQ(closeRequests, 0);
    EXPECT_EQ(finishedStartups, 1);
}

TEST_F(UpdateCheckFixture, WithoutAServerTheStartUpSkipsTheCheckWithOneLine)
{
    configure({}, {});
    core->setStartupPass(true);
    int finishedStartups = 0;
    QObject::connect(core.get(), &AppCore::startupFinished, [&finishedStartups] { ++finishedStartups; });
    // No runCheck here: the skip is synchronous, so the log, the signal count and the flags are
    // final when startupCheck returns.
    check->startupCheck();
    EXPECT_EQ(log(), (QStringList{"> Self-update is on: a portable copy, its data beside the program.",
                                  "> No update server set: no update check at start-up."}));
    EXPECT_EQ(finishedStartups, 1);
    EXPECT_FALSE(core->startupPass());
    EXPECT_FALSE(check->isRunning());
    EXPECT_FALSE(core->downloadInProgress());
}

TEST_F(UpdateCheckFixture, OverPlainHttpTheCheckRunsButNothingIsDownloadedOrStarted)
{
    serve(false, ("3.1;" + QByteArray::number(kExecutable.size())));
    // Sets a user after serve, so a password would be available for the request.
    configure(server->baseUrl(), "nyxta");
    runCheck();
    const QStringList lines = log();
    EXPECT_TRUE(lines.contains("> New version 3.1 found."));
    // The refusal line must mention https as the reason nothing was downloaded.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const QString& l) { return l.startsWith("> New version not downloaded") && l.contains("https"); }))
        << lines.join('\n').toStdString();
    // Only the version file was fetched; the executable was never requested.
    EXPECT_EQ(server->requests, QStringList({kVersionPath}));
    // The password never goes over plain http.
    EXPECT_EQ(server->authorizations, QList<QByteArray>({QByteArray()}));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(QFile::exists(downloadedPath()));
}

TEST_F(UpdateCheckFixture, TheChecksumOfTheThirdFieldMustMatch)
{
    const QByteArray size = QByteArray::number(kExecutable.size());
    const QByteArray right = QCryptographicHash::hash(kExecutable, QCryptographicHash::Sha256).toHex();
    // Sixty-four 'a' characters have the length of a digest but not its value; the trailing line
    // break is stripped from the third field.
    serve(true, "3.1;" + size + ";" + QByteArray(64, 'a') + "\n");
    runCheck();
    EXPECT_TRUE(log().contains("> Wrong checksum (SHA-256). Please, try again"));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(QFile::exists(downloadedPath()));

    SetUp();
    // The lower-case hex digest followed by a line break is accepted, and the download is started.
    serve(true, "3.1;" + size + ";" + right + "\n");
    runCheck();
    EXPECT_EQ(started, QStringList({downloadedPath()}));
}

TEST_F(UpdateCheckFixture, ACertificateOfAnUnknownAuthorityIsRefused)
{
    serve(true, ("3.1;" + QByteArray::number(kExecutable.size())));
    // Replaces the test authority set in SetUp, so the TLS handshake fails and the socket error
    // becomes the third log line.
    check->setExtraCaCertificates(UpdateServerRig::otherAuthority());
    runCheck();
    const QStringList lines = log();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith("> Socket IError: ")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("> No new version found."));
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(UpdateCheckFixture, TheUserAndThePasswordFromTheSecretStoreGoOverHttps)
{
    serve(true, "3.0;1");
    configure(server->baseUrl(), "nyxta");
    runCheck();
    ASSERT_EQ(server->authorizations.size(), 1);
    // Basic authorization: base64 of the user, a colon and the password.
    EXPECT_EQ(server->authorizations[0], "Basic " + QByteArray("nyxta:s3cret99").toBase64());
    // The secret store key is "update/" followed by user@host, with the host taken from the
    // configured URL.
    EXPECT_EQ(secrets.asked, QStringList({"update/nyxta@127.0.0.1"}));
    // The password is in no file of the program folder and not in the log.
    QFile ini(core->settingsFilePath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("s3cret99"));
    EXPECT_FALSE(core->log().lines().join('\n').contains("s3cret99"));
}

TEST_F(UpdateCheckFixture, ThePasswordFollowsRedirectsOnlyWithinTheServer)
{
    // A redirect to another origin (another port of the same host) is not
    // followed with the password; one within the server is.
    serve(true, "3.0;1");
    UpdateServerRig other(true);
    ASSERT_TRUE(other.start());
    other.answer(kVersionPath, {200, "3.0;1", false});
    const QString moved = QStringLiteral("/moved/activeversion.txt");
    // Chain: the version path moves to /moved on the same server, which moves on to the other rig,
    // a different origin because its port differs.
    server->redirect(moved, other.baseUrl() + kVersionPath);
    server->redirect(kVersionPath, moved);
    configure(server->baseUrl(), "nyxta");
    runCheck();
    // Both hops on the first rig carry the password; the other rig gets no request at all.
    EXPECT_EQ(server->requests, QStringList({kVersionPath, moved}));
    const QByteArray sent = "Basic " + QByteArray("nyxta:s3cret99").toBase64();
    EXPECT_EQ(server->authorizations, QList<QByteArray>({sent, sent}));
    for (const QByteArray& authorization : other.authorizations)
        EXPECT_TRUE(authorization.isEmpty());
    EXPECT_TRUE(other.requests.isEmpty());
}

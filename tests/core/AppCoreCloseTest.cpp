/*
 * Checks when AppCore may close. mayClose refuses while a loading or download job is marked as
 * running, and logs that job's thread number on each refusal. A close that succeeds writes the
 * settings file. The tests also check how the end of the start-up update check chooses between
 * asking to close and finishing the start-up.
 */
#include "CoreFixture.h"

using AppCoreClose = CoreFixture;

TEST_F(AppCoreClose, RefusedWhileABackgroundJobRunsWithItsThreadNumber)
{
    // Both jobs share one setter shape, so one loop body checks each. 4242 is the thread number
    // the log must show.
    const struct {
        const char* job;
        std::function<void(AppCore&, bool)> set;
    } jobs[] = {
        {"loading", [](AppCore& c, bool on) { c.setLoadingInProgress(on, 4242); }},
        {"download", [](AppCore& c, bool on) { c.setDownloadInProgress(on, 4242); }},
    };
    for (const auto& job : jobs) {
        fresh();
        core->startUp();
        job.set(*core, true);
        EXPECT_FALSE(core->mayClose()) << job.job;
        EXPECT_FALSE(core->mayClose()) << job.job;
        EXPECT_EQ(core->log().lines(),
                  QStringList({"> Operation running! [th4242]", "> Operation running! [th4242]"}))
            << job.job;
        // A refused close writes no settings file. The file appears only after the job is cleared
        // and mayClose succeeds.
        EXPECT_FALSE(QFile::exists(iniPath())) << job.job;

        job.set(*core, false);
        EXPECT_TRUE(core->mayClose()) << job.job;
        EXPECT_TRUE(QFile::exists(iniPath())) << job.job;
    }
}

TEST_F(AppCoreClose, LoadingThreadIsNamedWhenBothJobsRun)
{
    // With both jobs running, the loading thread is named first (th9). Once loading ends, the
    // download's th7 is named.
    core->setDownloadInProgress(true, 7);
    core->setLoadingInProgress(true, 9);
    EXPECT_FALSE(core->mayClose());
    core->setLoadingInProgress(false);
    EXPECT_FALSE(core->mayClose());
    EXPECT_EQ(core->log().lines(),
              QStringList({"> Operation running! [th9]", "> Operation running! [th7]"}));
}

TEST_F(AppCoreClose, StartupUpdateCheckEndClosesOnlyWhenANewVersionWasStarted)
{
    for (const bool newVersion : {true, false}) {
        fresh();
        int closes = 0;
        int finishes = 0;
        QObject::connect(core.get(), &AppCore::closeRequested, [&] { ++closes; });
        QObject::connect(core.get(), &AppCore::startupFinished, [&] { ++finishes; });
        ASSERT_TRUE(core->startupPass());
        core->setNewVersionStarted(newVersion);

        // Only the call during the start-up pass acts. It emits closeRequested when a new version
        // was started and startupFinished otherwise, and then ends the pass.
        core->startupUpdateCheckEnded();
        EXPECT_EQ(closes, newVersion ? 1 : 0);
        EXPECT_EQ(finishes, newVersion ? 0 : 1);
        EXPECT_FALSE(core->startupPass());

        core->startupUpdateCheckEnded(); // a later check from the menu
        // The second call emits neither signal, so the total stays at one.
        EXPECT_EQ(closes + finishes, 1);
    }
}

TEST_F(AppCoreClose, ExitWhileTheFolderLoadsNamesTheWorkerAndWorksAfterwards)
{
    core->startUp();
    // Exit is tried once the worker has reported its start (and so its
    // thread number), while it waits for its first line to be taken.
    bool closeTried = false;
    QString refused;
    // The handler acts only once, on the first flagsChanged after the log's last line shows the
    // loading start with its thread tag.
    QObject::connect(core.get(), &AppCore::flagsChanged, [&] {
        const QString started = core->log().lastLine();
        if (closeTried || !core->loadingInProgress() || !started.startsWith("> Loading files. [th"))
            return;
        closeTried = true;
        EXPECT_FALSE(core->mayClose());
        refused = core->log().lastLine();
        EXPECT_EQ(refused, "> Operation running! " + started.mid(started.indexOf("[th")));
    });
    core->windowShown();
    ASSERT_TRUE(runEventsUntil([this] { return !core->loadingInProgress(); }));
    ASSERT_TRUE(closeTried);
    // The refusal must carry the worker's real thread number, not zero.
    EXPECT_NE(refused, "> Operation running! [th0]");
    EXPECT_TRUE(core->mayClose());
}

/*
 * Tests the folder watch in both its platform and its polling form against the same expectations,
 * and also the tracker that turns raw file-system notices into added, removed and renamed events.
 * Each parameterised test watches a folder that starts with A.vtd and B.vtd and records every
 * changed signal in events. settle then waits for a sentinel file's notice, so all earlier changes
 * are in before the comparison. Saves over existing files, in-place writes, non-.vtd files and
 * files in subfolders are expected to produce no events.
 */
#include "EventLoopWaits.h"
#include "files/FolderChangeTracker.h"
#include "files/PollingFolderWatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Action = FolderWatch::Action;
using Event = std::pair<Action, QString>;
using Events = std::vector<Event>;

namespace {

// f closes when it goes out of scope, so the bytes are on disk once this returns.
void writeFile(const QString& path, const QByteArray& bytes = "data")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// What a save of the program does: a temporary name beside the target, then a
// rename over it.
void atomicSave(const QString& folder, const QString& name)
{
    const QString temp = folder + "/" + name + ".tmp123";
    writeFile(temp, "saved");
    // QFile::rename does not replace an existing file, so std::rename does the replacing rename,
    // as a save does.
    ASSERT_TRUE(std::rename(QFile::encodeName(temp).constData(),
                            QFile::encodeName(folder + "/" + name).constData()) == 0);
}

enum class Kind { Platform, Polling };

class FolderWatchTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeFile(path("A.vtd"));
        writeFile(path("B.vtd"));
        // The signal is connected before start, so no notice from the start onward is missed.
        watch = GetParam() == Kind::Platform ? createFolderWatch()
                                             : std::make_unique<PollingFolderWatch>(nullptr, 20);
        QObject::connect(watch.get(), &FolderWatch::changed,
                         [this](Action a, const QString& n) { events.emplace_back(a, n); });
        watch->setFolder(dir.path());
        ASSERT_TRUE(watch->start());
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Creates a sentinel file and waits for its notification: every change made
    // before it has been reported by then.
    Events settle()
    {
        // The sentinel is last, so every earlier event comes before its Added. before takes all
        // events but that one, and stays empty if nothing came.
        writeFile(path("zz-sentinel.vtd"), "sentinel file");
        EXPECT_TRUE(waitUntil([&] {
            return !events.empty() && events.back() == Event{Action::Added, "zz-sentinel.vtd"};
        }));
        Events before(events.begin(), events.end() - (events.empty() ? 0 : 1));
        // The sentinel is removed and its Removed awaited, and then events is cleared, so a later
        // settle or check starts empty.
        QFile::remove(path("zz-sentinel.vtd"));
        waitUntil([&] { return events.back().first == Action::Removed; });
        events.clear();
        return before;
    }

    QTemporaryDir dir;
    std::unique_ptr<FolderWatch> watch;
    Events events;
};

TEST_P(FolderWatchTest, ReportsAddRemoveAndRenameInOrder)
{
    writeFile(path("C.vtd"));
    // Each step waits for its event before the next one, which fixes the order. A rename yields
    // two events, old name then new name, so the count goes from 2 to 4.
    ASSERT_TRUE(waitUntil([&] { return events.size() == 1; }));
    ASSERT_TRUE(QFile::remove(path("A.vtd")));
    ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
    ASSERT_TRUE(QFile::rename(path("B.vtd"), path("Y.vtd")));
    ASSERT_TRUE(waitUntil([&] { return events.size() == 4; }));
    EXPECT_EQ(settle(), (Events{{Action::Added, "C.vtd"},
                                {Action::Removed, "A.vtd"},
                                {Action::RenamedOldName, "B.vtd"},
                                {Action::RenamedNewName, "Y.vtd"}}));
}

TEST_P(FolderWatchTest, SavesOverExistingFilesAndOtherFilesAreNotReported)
{
    // A save over A.vtd, a text file, database journal files, a file in a subfolder and an
    // in-place write to B.vtd must all go unreported.
    atomicSave(dir.path(), "A.vtd");
    writeFile(path("notes.txt"));
    // The site access plan's database and its journal files.
    for (const char* name : {"site.db", "site.db-journal", "site.db-wal", "site.db-shm"})
        writeFile(path(name));
    ASSERT_TRUE(QDir(dir.path()).mkdir("A"));
    writeFile(path("A/A_20240101_120000.vtd"));
    writeFile(path("B.vtd"), "changed in place");
    EXPECT_EQ(settle(), Events{});
}

TEST_P(FolderWatchTest, SaveOfANewFileIsOneAddition)
{
    // The temporary name is not a data file, so renaming it to New.vtd counts as a single
    // addition.
    atomicSave(dir.path(), "New.vtd");
    EXPECT_EQ(settle(), (Events{{Action::Added, "New.vtd"}}));
}

TEST_P(FolderWatchTest, MovesInAndOutOfTheFolder)
{
    // A move in from another directory is an addition. Moves into a subfolder or to a non-.vtd
    // name are removals, not renames.
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath("In.vtd"));
    ASSERT_TRUE(QFile::rename(elsewhere.filePath("In.vtd"), path("In.vtd")));
    ASSERT_TRUE(waitUntil([&] { return events.size() == 1; }));
    ASSERT_TRUE(QDir(dir.path()).mkdir("A"));
    ASSERT_TRUE(QFile::rename(path("A.vtd"), path("A/A_20240101_120000.vtd")));
    ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
    ASSERT_TRUE(QFile::rename(path("B.vtd"), path("B.bak")));
    ASSERT_TRUE(waitUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(settle(), (Events{{Action::Added, "In.vtd"},
                                {Action::Removed, "A.vtd"},
                                {Action::Removed, "B.vtd"}}));
}

TEST_P(FolderWatchTest, StoppedWatchReportsNothingAndRestartsOnNewFolder)
{
    // While stopped, the new C.vtd goes unreported for 100 ms.
    watch->stop();
    writeFile(path("C.vtd"));
    spin(100);
    EXPECT_TRUE(events.empty());

    QTemporaryDir other;
    // After restarting on another folder, only D.vtd there is reported. E.vtd in the old folder is
    // ignored, and the extra spin gives any late event time to show up.
    watch->setFolder(other.path());
    ASSERT_TRUE(watch->start());
    writeFile(other.filePath("D.vtd"));
    writeFile(path("E.vtd"));
    ASSERT_TRUE(waitUntil([&] { return !events.empty(); }));
    spin(100);
    EXPECT_EQ(events, (Events{{Action::Added, "D.vtd"}}));
}

TEST_P(FolderWatchTest, MissingFolderCannotBeWatched)
{
    // start returns false for a folder that does not exist and leaves the watch inactive.
    watch->setFolder(path("missing"));
    EXPECT_FALSE(watch->start());
    EXPECT_FALSE(watch->isActive());
}

INSTANTIATE_TEST_SUITE_P(Impl, FolderWatchTest, ::testing::Values(Kind::Platform, Kind::Polling),
                         [](const auto& info) {
                             // The parameter's name becomes the test name suffix.
                             return info.param == Kind::Platform ? "Platform" : "Polling";
                         });

// The classification of raw changes, including the rescan after lost events.
TEST(FolderChangeTracker, ClassifiesRawChanges)
{
    Events got;
    FolderChangeTracker t([&](Action a, const QString& n) { got.emplace_back(a, n); });
    // The tracker starts out knowing A, B and C.
    t.reset({"A.vtd", "B.vtd", "C.vtd"});

    // Known A.vtd appearing, or a non-data name renamed onto it, reports nothing. Renaming C onto
    // B reports B removed before the rename pair. After B is renamed to B.txt, and N is added,
    // only A and N are known.
    t.appeared("A.vtd");              // replaced in place
    t.renamed("A.vtd.x1", "A.vtd");   // a save
    t.appeared("tmp.part");           // not a data file
    t.renamed("C.vtd", "B.vtd");      // rename over another data file
    t.renamed("B.vtd", "B.txt");      // out of the data files
    t.renamed("x.tmp", "N.vtd");      // a save that creates a file
    EXPECT_EQ(got, (Events{{Action::Removed, "B.vtd"},
                           {Action::RenamedOldName, "C.vtd"},
                           {Action::RenamedNewName, "B.vtd"},
                           {Action::Removed, "B.vtd"},
                           {Action::Added, "N.vtd"}}));

    got.clear();
    // rescan compares with the known A and N: N is removed, and the new names come out in sorted
    // order, M before Z.
    t.rescan({"A.vtd", "Z.vtd", "M.vtd"});
    EXPECT_EQ(got, (Events{{Action::Removed, "N.vtd"},
                           {Action::Added, "M.vtd"},
                           {Action::Added, "Z.vtd"}}));
}

} // namespace

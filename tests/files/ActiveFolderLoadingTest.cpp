/*
 * Drives the active-folder loader against real files in a temporary folder. It checks which .vtd
 * entries become reader rows, and the signal sequence and log lines of one background load. It
 * also checks what is ignored while a load runs, how the folder watch follows a refresh, how
 * leftovers of interrupted saves are tidied, and how archive paths are kept inside the active
 * folder. Most tests call load() and then inspect the reader and card tables, the shared state and
 * the collected log lines.
 */
#include "FilesHarness.h"

#include "files/BackupStamp.h"

#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// Takes the shared fixture as it is and gives these tests their own suite name.
class ActiveFolderLoading : public FilesHarness {};

TEST_F(ActiveFolderLoading, ListsOnlyDataFilesOfTheFolderAndSelectsTheFirst)
{
    // A.vtd sorts first, so its note is what the reader view must show once it is selected.
    writeReaderFile(path("A.vtd"), 1234, kSmallReaderSlots, [](Table& cards) {
        setFieldValue(cards, CardField::Note, QStringLiteral("front door"));
    });
    writeReaderFile(path("B.vtd"), 5678);
    // The upper-case extension is still listed as a reader file. The archive in the subfolder and
    // notes.txt are not listed.
    writeReaderFile(path("Door.VTD"), 42);
    ASSERT_TRUE(QDir(dir.path()).mkdir("A"));
    writeReaderFile(path("A/A_20240101_120000.vtd"), 1234);
    QFile(path("notes.txt")).open(QIODevice::WriteOnly);

    std::vector<std::pair<QString, int>> calls;
    // The finish handler reads the watch through this pointer. It records whether the watch is
    // already active when loadingFinished is emitted.
    ActiveFolder* self = nullptr;
    ActiveFolder loader{ctx, createFolderWatch()};
    self = &loader;
    QObject::connect(&loader, &ActiveFolder::loadingChanged,
                     [&](bool on, quint64 th) { calls.emplace_back(on ? "loading" : "done", int(th != 0)); });
    QObject::connect(&loader, &ActiveFolder::progressMaxChanged, [&](int max) { calls.emplace_back("max", max); });
    // Each step records how many reader rows exist at that moment. The expected 1, 2, 3 therefore
    // show one row added per progress step.
    QObject::connect(&loader, &ActiveFolder::progressStepped,
                     [&] { calls.emplace_back("step", readers->storedRowCount()); });
    QObject::connect(&loader, &ActiveFolder::progressPositionChanged,
                     [&](int pos) { calls.emplace_back("position", pos); });
    QObject::connect(&loader, &ActiveFolder::gridsAttached, [&](bool on) { calls.emplace_back("grids", on); });
    QObject::connect(&loader, &ActiveFolder::loadingFinished,
                     [&] { calls.emplace_back("ended", self->folderWatch().isActive()); });
    loader.setActiveFolder(dir.path(), QString());
    // The load runs on a worker. It is still in progress right after this call returns, so the
    // test waits for it to end.
    loader.fillAndSelectVekTable();
    EXPECT_TRUE(loader.loadingInProgress());
    ASSERT_TRUE(waitUntil([&] { return !loader.loadingInProgress(); }));

    EXPECT_EQ(readerFiles(), (QStringList{"A.vtd", "B.vtd", "Door.VTD"}));
    for (int r = 0; r < readers->storedRowCount(); ++r)
        EXPECT_EQ(toText(readers->storedValue(r, readers->fieldIndex(ReaderField::Status))), "OFFLINE");
    // The first reader is selected and its whole file is in the card table.
    EXPECT_EQ(current(ReaderField::VtdFileN), "A.vtd");
    EXPECT_EQ(readers->asInt(ReaderField::VEKSerial), 1234);
    EXPECT_EQ(current(ReaderField::Note), "front door");
    EXPECT_EQ(cards->storedRowCount(), kSmallReaderSlots);
    EXPECT_EQ(state.CurrentFileBase, "A");
    EXPECT_TRUE(loader.folderWatch().isActive());
    EXPECT_EQ(mainFileBtn.last(), true);

    ASSERT_EQ(log.lines.size(), 2);
    const QRegularExpression start(R"(^> Loading files\. \[th(\d+)\]$)");
    const QRegularExpression end(R"(^> Loading completed\. \[th(\d+)\]$)");
    const auto s = start.match(log.lines[0]);
    const auto e = end.match(log.lines[1]);
    ASSERT_TRUE(s.hasMatch() && e.hasMatch()) << log.lines.join('|').toStdString();
    // Both log lines carry the worker's thread number in brackets. The two numbers must match each
    // other and equal loadingThreadNumber().
    EXPECT_EQ(s.captured(1), e.captured(1));
    EXPECT_EQ(loader.loadingThreadNumber(), s.captured(1).toULongLong());

    using C = std::vector<std::pair<QString, int>>;
    // A first loadingChanged with thread 0 comes before the grids are detached. The worker then
    // reports loading with its own thread, and the progress maximum is the three reader files.
    // Rows arrive one per step, then loading ends and the progress position is reset to 0. The
    // grids are reattached last, and loadingFinished arrives with the watch already active.
    EXPECT_EQ(calls, (C{{"loading", 0}, {"grids", 0}, {"loading", 1}, {"max", 3}, {"step", 1}, {"step", 2},
                        {"step", 3}, {"done", 1}, {"position", 0}, {"grids", 1}, {"ended", 1}}));
}

TEST_F(ActiveFolderLoading, UnreadableFileIsReportedAndTheOthersStillLoad)
{
    writeReaderFile(path("A.vtd"), 1);
    // B.vtd has a .vtd name but content that is no table image, so the load must log it and go on.
    QFile broken(path("B.vtd"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a table image");
    broken.close();
    writeReaderFile(path("C.vtd"), 3);

    load();
    EXPECT_EQ(readerFiles(), (QStringList{"A.vtd", "C.vtd"}));
    // There are three lines: the start, the error naming B.vtd and the end.
    ASSERT_EQ(log.lines.size(), 3);
    EXPECT_TRUE(log.lines[1].startsWith("> [ERROR] ") && log.lines[1].contains("B.vtd"))
        << log.lines[1].toStdString();
}

TEST_F(ActiveFolderLoading, MissingOrEmptyFolderGivesAnEmptyReaderTable)
{
    // A subfolder that does not exist and one that exists but is empty must both finish a load.
    // Both must leave the reader and card tables empty and no file selected.
    for (const QString& setting : {QStringLiteral("missing"), QStringLiteral("empty")}) {
        // On the second pass the folder already exists and mkdir just fails. It only has to be
        // there when "empty" is loaded.
        QDir(dir.path()).mkdir("empty");
        log.lines.clear();
        folder.refreshFolder(dir.path(), setting);
        ASSERT_TRUE(waitUntil([&] { return !folder.loadingInProgress(); }));
        EXPECT_EQ(readers->storedRowCount(), 0);
        EXPECT_EQ(cards->storedRowCount(), 0);
        EXPECT_EQ(state.CurrentFileBase, "");
        EXPECT_EQ(mainFileBtn.last(), false);
        ASSERT_EQ(log.lines.size(), 2) << setting.toStdString();
        EXPECT_TRUE(log.lines[1].startsWith("> Loading completed. [th"));
    }
    // The last refresh, the empty subfolder, stays active. Its path keeps a trailing slash.
    EXPECT_EQ(folder.folderLabelText(), "empty");
    EXPECT_EQ(state.activeFolderPath, dir.path() + "/empty/");
}

TEST_F(ActiveFolderLoading, SecondRefreshAndFileOperationsWhileLoadingDoNothing)
{
    for (int i = 0; i < 20; ++i)
        writeReaderFile(path(QStringLiteral("R%1.vtd").arg(i)), i);
    load();
    log.lines.clear();
    // Yes answers would let the file operations go ahead. An empty list of questions therefore
    // shows they did not run at all.
    questions.answerYes = true;
    // The first refresh starts a load. The second refresh, the fill and each file operation arrive
    // while that load runs and must be ignored.
    folder.refreshFolder(dir.path(), QString());
    folder.refreshFolder(dir.path(), QString());
    folder.fillAndSelectVekTable();
    ops.createFile();
    ops.removeFile();
    ops.renameFile();
    ops.editNote();
    EXPECT_TRUE(questions.asked().isEmpty());
    EXPECT_TRUE(inputs.notesShown.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !folder.loadingInProgress(); }));
    // A short wait after the end would catch a second load starting late. Only one start line and
    // one end line may appear.
    spin(50);
    EXPECT_EQ(log.lines.size(), 2);
    EXPECT_EQ(readers->storedRowCount(), 20);
    EXPECT_TRUE(folder.folderWatch().isActive());
}

TEST_F(ActiveFolderLoading, ARefreshOfTheSameFolderKeepsTheStatusOfReadersWhoseFileIsThere)
{
    writeReaderFile(path("A.vtd"), 1);
    writeReaderFile(path("B.vtd"), 2);
    load();
    for (const char* name : {"A.vtd", "B.vtd"}) {
        ASSERT_TRUE(readers->locate(ReaderField::VtdFileN, QString(name)));
        // setFieldValue writes into the reader row that locate has just moved to.
        setFieldValue(*readers, ReaderField::Status, kStatusOnline);
    }
    // A.vtd stays and keeps its status. B.vtd's row goes, and C.vtd comes in new without the
    // online status.
    ASSERT_TRUE(QFile::remove(path("B.vtd")));
    writeReaderFile(path("C.vtd"), 3);
    folder.refreshFolder(dir.path(), QString());
    ASSERT_TRUE(waitUntil([&] { return !folder.loadingInProgress(); }));
    ASSERT_EQ(readerFiles().size(), 2);
    ASSERT_TRUE(readers->locate(ReaderField::VtdFileN, QStringLiteral("A.vtd")));
    EXPECT_EQ(current(ReaderField::Status), kStatusOnline);
    ASSERT_TRUE(readers->locate(ReaderField::VtdFileN, QStringLiteral("C.vtd")));
    EXPECT_NE(current(ReaderField::Status), kStatusOnline);
}

TEST_F(ActiveFolderLoading, RefreshMovesTheWatchToTheNewFolder)
{
    load();
    ASSERT_TRUE(QDir(dir.path()).mkdir("site2"));
    folder.refreshFolder(dir.path(), "site2");
    ASSERT_TRUE(waitUntil([&] { return !folder.loadingInProgress(); }));
    // Only the file in the new folder may appear, because the old folder is no longer watched.
    writeReaderFile(path("Old.vtd"), 1);
    writeReaderFile(path("site2/New.vtd"), 2);
    ASSERT_TRUE(waitUntil([&] { return readers->storedRowCount() == 1; }));
    // The extra wait gives a late event from the old folder time to arrive before the listing is
    // checked.
    spin(100);
    EXPECT_EQ(readerFiles(), QStringList{"New.vtd"});
    EXPECT_TRUE(log.lines.contains("File New.vtd added in folder: site2"));
}

TEST_F(ActiveFolderLoading, EndingWhileTheWorkerRunsDoesNotHang)
{
    for (int i = 0; i < 30; ++i)
        writeReaderFile(path(QStringLiteral("R%1.vtd").arg(i)), i);
    // Thirty files make it likely that the worker is still busy when the loader is destroyed.
    auto loader = std::make_unique<ActiveFolder>(ctx, createFolderWatch());
    loader->setActiveFolder(dir.path(), QString());
    loader->fillAndSelectVekTable();
    spin(1);
    // Destroying the loader mid-load must end the worker. It must also undo what loading changed:
    // the loading flag, the suspended display and the missing row-change reaction.
    loader.reset();
    EXPECT_FALSE(state.loadingInProgress);
    EXPECT_FALSE(readers->isDisplaySuspended());
    EXPECT_TRUE(bool(readers->rowChangeReaction()));
}

TEST_F(ActiveFolderLoading, DotNamesAndEntriesThatAreNoRegularFilesAreNoReaders)
{
    // A name whose part before .vtd is only dots cannot be a reader.
    writeReaderFile(path("A.vtd"), 1);
    for (const char* name : {"..vtd", "...vtd"})
        writeReaderFile(path(name), 2);
    // Opening a FIFO would block the loading; a link may lead out of the folder.
    ASSERT_EQ(mkfifo(path("F.vtd").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("A.vtd"), path("L.vtd")));

    load();
    EXPECT_EQ(readerFiles(), QStringList{"A.vtd"});
    // Each refused entry is logged with this text and its own reason.
    const QString notTaken = QStringLiteral("> [ERROR] %1 is not taken as a reader file: %2.");
    for (const char* name : {"..vtd", "...vtd"})
        EXPECT_TRUE(log.lines.contains(notTaken.arg(name, "the name before .vtd is empty or only dots")));
    EXPECT_TRUE(log.lines.contains(notTaken.arg("F.vtd", "it is not a regular file")));
    EXPECT_TRUE(log.lines.contains(notTaken.arg("L.vtd", "it is a symbolic link, not a regular file")))
        << log.lines.join('\n').toStdString();

    // Added later, they are logged and not listed either.
    log.lines.clear();
    writeReaderFile(path("....vtd"), 3);
    ASSERT_EQ(mkfifo(path("G.vtd").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("A.vtd"), path("M.vtd")));
    // settleWatch lets the watch deliver its events before the listing is checked.
    settleWatch();
    EXPECT_EQ(readerFiles(), QStringList{"A.vtd"});
    EXPECT_TRUE(log.lines.contains(notTaken.arg("....vtd", "the name before .vtd is empty or only dots")));
    EXPECT_TRUE(log.lines.contains(notTaken.arg("G.vtd", "it is not a regular file")));
    EXPECT_TRUE(log.lines.contains(notTaken.arg("M.vtd", "it is a symbolic link, not a regular file")));
}

// What saves leave beside a data file. The program's own leftover, a name no
// operator chooses holding a data image or its beginning, is removed once
// older than a minute; a doubtful one moves into the reader's inactive folder;
// the operator's files stay, and what is not a regular file is never opened.
TEST_F(ActiveFolderLoading, InterruptedSavesAreTidiedAndTheOperatorsFilesKept)
{
    writeReaderFile(path("A.vtd"), 1);
    // The bytes of a real reader file serve as a valid table image, and slices of it stand for
    // saves cut short.
    const QByteArray image = [&] {
        QFile f(path("A.vtd"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // More than 200 bytes are needed so that image.left(200) is a true prefix.
    ASSERT_GT(image.size(), 200);
    enum Outcome { Stays, Removed, Moved };
    struct Leftover {
        const char* name;
        QByteArray content;
        bool young;
        Outcome outcome;
    };
    // Each entry gives a name, its content, whether its time stays recent, and the expected
    // outcome. A save-prefixed name holding an image, a prefix of one, or nothing is removed. A
    // save-prefixed name with other content is moved, and so is A.vtd with a suffix holding an
    // image or a prefix. Recent entries, non-image or empty A.vtd suffixes, and names of files
    // that are no readers all stay.
    const Leftover leftovers[] = {
        {".A.vtd.vek02-save-ab12cd", image, false, Removed},
        {".A.vtd.vek02-save-cd34ef", image.left(200), false, Removed},   // killed while writing
        {".A.vtd.vek02-save-ef56gh", QByteArray(), false, Removed},       // killed before writing
        {".A.vtd.vek02-save-gh78ij.Xy12Zq", image, false, Removed},       // the writer's own temporary
        {".A.vtd.vek02-save-kl90mn", "not an image", false, Moved},
        {".A.vtd.vek02-save-young1", image, true, Stays},                 // a save may still run
        {"A.vtd.Ab12Cd", image.left(300), false, Moved},                  // an earlier version's name
        {"A.vtd.backup", image, false, Moved},
        {"A.vtd.231224", "notes of the 24th", false, Stays},
        {"Door1.vtd.before", "anything", false, Stays},
        {"A.vtd.Young1", image, true, Stays},
        {"A.vtd.lock", QByteArray(), false, Stays},
        {"..vtd.Ab12Cd", image, false, Stays}, // no reader file's: never saved
    };
    // Two minutes back puts the old entries past the one-minute limit. Young entries keep the
    // current time.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-120);
    for (const Leftover& l : leftovers) {
        QFile f(path(l.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(l.content);
        f.flush(); // before the time is set: a later write would set it again
        if (!l.young) {
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
    }
    // A FIFO under a save name or under a reader-suffix name must be left in place.
    for (const char* fifo : {".A.vtd.vek02-save-fifo01", "A.vtd.fifo01"})
        ASSERT_EQ(mkfifo(path(fifo).toLocal8Bit().constData(), 0600), 0);

    load();
    EXPECT_EQ(readerFiles(), QStringList{"A.vtd"});
    for (const Leftover& l : leftovers) {
        SCOPED_TRACE(l.name);
        // Moved entries go to the subfolder named after the reader's base name, A.
        const QString moved = QStringLiteral("A/") + l.name;
        EXPECT_EQ(QFileInfo::exists(path(l.name)), l.outcome == Stays);
        EXPECT_EQ(QFileInfo::exists(path(moved)), l.outcome == Moved);
        if (l.outcome == Moved) {
            QFile f(path(moved));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == l.content);
        }
        const QString line = l.outcome == Removed
                                 ? QStringLiteral("> Removed %1, left behind by an interrupted save.").arg(l.name)
                                 : QStringLiteral("> Moved %1 into the inactive folder %2: it may be left behind by "
                                                  "an interrupted save.")
                                       .arg(l.name, moved);
        // Entries that stay must not be logged. Each moved or removed entry is logged exactly
        // once, with its own line.
        EXPECT_EQ(log.lines.count(line), l.outcome == Stays ? 0 : 1) << log.lines.join('\n').toStdString();
    }
    for (const char* fifo : {".A.vtd.vek02-save-fifo01", "A.vtd.fifo01"})
        EXPECT_TRUE(QFileInfo(path(fifo)).exists()) << fifo;
}

TEST(ArchivePath, StaysInsideTheActiveFolder)
{
    QTemporaryDir dir;
    const QString active = dir.path() + "/";
    const QDateTime at(QDate(2026, 1, 2), QTime(3, 4, 5));
    QString error;
    // A valid base gets a subfolder of its own, created by the call, holding a file named
    // base_stamp.vtd.
    EXPECT_EQ(prepareArchivePath(active, "74565", at, error), active + "74565/74565_20260102_030405.vtd");
    EXPECT_TRUE(QFileInfo(active + "74565").isDir());
    // An empty base, a dot, a dot-dot and names with a slash are all refused. Each gives an empty
    // path and the same error naming the base.
    for (const char* base : {"", ".", "..", "a/b", "../x"}) {
        SCOPED_TRACE(base);
        error.clear();
        EXPECT_TRUE(prepareArchivePath(active, base, at, error).isEmpty());
        EXPECT_EQ(error, QStringLiteral("%1.vtd cannot be archived: its archive folder would not be inside the "
                                        "active folder.")
                             .arg(base));
    }
    // No folder is created for any refused base.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"74565"});

    // A link in the archive folder's place, or in an archive name's, is not followed.
    QTemporaryDir outside;
    // A link named 3333 points at another temporary folder. The error names the link's path in the
    // active folder.
    ASSERT_TRUE(QFile::link(outside.path(), active + "3333"));
    error.clear();
    EXPECT_TRUE(prepareArchivePath(active, "3333", at, error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("The archive folder %1 is a symbolic link, not a folder: nothing is archived "
                                    "into it.")
                         .arg(active + "3333"));
    // The first archive name is taken by a dangling link, so the path moves on to the _2 name. The
    // folder the link points into stays empty.
    ASSERT_TRUE(QFile::link(outside.filePath("gone.vtd"), active + "74565/74565_20260102_030405.vtd"));
    EXPECT_EQ(prepareArchivePath(active, "74565", at, error), active + "74565/74565_20260102_030405_2.vtd");
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

} // namespace

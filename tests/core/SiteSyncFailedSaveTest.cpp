// A sync over the in-process simulator whose reader takes its marked slot
// while the reader's data file cannot take it afterwards, or whose file marks
// slots above the reader's card slots: the reader is not reported as brought
// up to date, and the result says what, where and why.
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/ReaderFileLock.h"
#include "core/ReaderWorkspace.h"
#include "core/SiteSync.h"
#include "data/CardTable.h"
#include "files/ActiveFolder.h"
#include "settings/AppSettings.h"
#include "sim/BusSimulator.h"
#include "sim/SimulatedSerialPort.h"
#include "support/QtPrinters.h"
#include "support/MarkedSlots.h"
#include "support/ReaderFileBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// One reader, 74565, on the in-process simulator, and a folder whose file
// `path` the test writes before run().
struct SyncOnSimRig {
    explicit SyncOnSimRig(BusKind bus)
        : sim(simConfigFor(bus, {{74565, 2000, 0x206}}), &clock), path(folder.filePath("74565.vtd"))
    {
    }

    // Loads the folder and syncs it; `setup` may take the file lock itself.
    void run(SyncSetup setup = {})
    {
        const SerialPortFactory ports = [this] {
            return std::make_unique<SimulatedSerialPort>(sim, clock, 0, QStringLiteral("ttyUSB0"));
        };
        core = std::make_unique<AppCore>(folder.path(), clock, questions, nullptr, ports);
        core->settings().aExtraPorts = {QStringLiteral("ttyUSB0")};
        CoreTables& tables = core->tables();
        tables.setActiveFolder(folder.path(), QString());
        tables.fillAndSelectVekTable();
        QElapsedTimer wall;
        wall.start();
        while (tables.activeFolder().loadingInProgress() && wall.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (beforeSync)
            beforeSync(tables.workspace());

        setup.quietMs = 100;
        if (!setup.lockReaderFile)
            setup.lockReaderFile = [&tables](qint32 serial, QString* problem) {
                return lockReaderDataFile(tables.workspace(), serial, {}, problem);
            };
        SiteSync sync(*core, {QStringLiteral("ttyUSB0")}, setup);
        bool finished = false;
        QObject::connect(&sync, &SiteSync::readerDone, [this](const ReaderSyncResult& r) { done << r; });
        QObject::connect(&sync, &SiteSync::finished, [&] { finished = true; });
        sync.start();
        // The search's quiet time is a real timer; the bus runs on the virtual clock.
        while (!finished && wall.elapsed() < 30'000) {
            clock.runUntil([&] { return finished; }, 1000, [] { QCoreApplication::processEvents(); });
            QThread::msleep(1);
        }
        ASSERT_TRUE(finished);
    }

    VirtualClock clock;
    ScriptedQuestions questions;
    QTemporaryDir folder;
    BusSimulator sim;
    const QString path;
    std::function<void(ReaderWorkspace&)> beforeSync;
    std::unique_ptr<AppCore> core;
    QList<ReaderSyncResult> done;
};

} // namespace

TEST(SiteSyncFailedSave, AReaderWhoseFileCannotTakeWhatItWroteIsNotConfirmed)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(bus == BusKind::Hlm ? "HLM:BUS" : "M:BUS");
        SyncOnSimRig rig(bus);
        const QString& path = rig.path;
        ASSERT_TRUE(ReaderFileBuilder(74565)
                        .set(3, CardField::CardNoSaved, 3333)
                        .set(3, CardField::FuncVEK, QStringLiteral("41"))
                        .set(3, CardField::IsCardChanged, true)
                        .write(path));
        SyncSetup setup;
        setup.lockReaderFile = [&](qint32 serial, QString* problem) {
            auto lock = lockReaderDataFile(rig.core->tables().workspace(), serial, {}, problem);
            // Loaded and locked; then a folder takes the file's place, so no save succeeds.
            EXPECT_TRUE(QFile::remove(path));
            EXPECT_TRUE(QDir().mkdir(path));
            return lock;
        };
        rig.run(setup);
        SCOPED_TRACE(rig.core->log().lines().join('\n').toStdString());

        const QList<ReaderSyncResult>& done = rig.done;
        ASSERT_EQ(done.size(), 1);
        EXPECT_EQ(done[0].serial, 74565);
        EXPECT_EQ(done[0].cardsWritten, 1);
        EXPECT_EQ(done[0].cardsFailed, 0);
        EXPECT_FALSE(done[0].confirmed());
        EXPECT_EQ(done[0].refusal, QString()); // the reader took every slot it was sent
        const QString& line = done[0].notSaved;
        EXPECT_TRUE(line.startsWith("> ERROR: Slot 3 written into the reader is not in its file: ")) << line.toStdString();
        EXPECT_TRUE(line.contains(QDir::toNativeSeparators(path) + ": it is a folder, not a regular file"))
            << line.toStdString();
        EXPECT_EQ(rig.sim.reader(74565)->read(SimReader::slotAddress(3), 8).toHex().toUpper(), "41FFFF000D05FFFF");
    }
}

TEST(SiteSyncFailedSave, SlotsAboveTheReadersCardSlotsAreNamedAndLeftMarked)
{
    SyncOnSimRig rig(BusKind::Hlm);
    ReaderFileBuilder file(74565, kLargeReaderSlots);
    for (int id : {3, 2001, 2002})
        file.set(id, CardField::CardNoSaved, 3000 + id)
            .set(id, CardField::FuncVEK, QStringLiteral("41"))
            .set(id, CardField::IsCardChanged, true);
    ASSERT_TRUE(file.write(rig.path));
    // As a read earlier in this run of the program heard it.
    rig.beforeSync = [](ReaderWorkspace& ws) { ws.setReaderSlots(74565, kSmallReaderSlots); };
    rig.run();
    SCOPED_TRACE(rig.core->log().lines().join('\n').toStdString());

    ASSERT_EQ(rig.done.size(), 1);
    EXPECT_EQ(rig.done[0].cardsWritten, 1);
    EXPECT_EQ(rig.done[0].cardsFailed, 2);
    EXPECT_FALSE(rig.done[0].confirmed());
    EXPECT_EQ(rig.done[0].refusal, "Slots 2001-2002 not written: reader 74565 has 2000 card slots. They stay marked!");
    EXPECT_EQ(markedSlots(rig.path), QList<int>({2001, 2002}));
}

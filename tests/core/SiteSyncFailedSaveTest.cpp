// A sync over the in-process simulator whose reader takes its marked slot
// while the reader's data file cannot take it afterwards: the reader is not
// reported as brought up to date, and the result says what, where and why.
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
#include "support/ReaderFileBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

TEST(SiteSyncFailedSave, AReaderWhoseFileCannotTakeWhatItWroteIsNotConfirmed)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(bus == BusKind::Hlm ? "HLM:BUS" : "M:BUS");
        VirtualClock clock;
        ScriptedQuestions questions;
        QTemporaryDir folder;
        BusSimulator sim(simConfigFor(bus, {{74565, 2000, 0x206}}), &clock);
        const SerialPortFactory ports = [&] {
            return std::make_unique<SimulatedSerialPort>(sim, clock, 0, QStringLiteral("ttyUSB0"));
        };
        const QString path = folder.filePath("74565.vtd");
        ASSERT_TRUE(ReaderFileBuilder(74565)
                        .set(3, CardField::CardNoSaved, 3333)
                        .set(3, CardField::FuncVEK, QStringLiteral("41"))
                        .set(3, CardField::IsCardChanged, true)
                        .write(path));
        AppCore core(folder.path(), clock, questions, nullptr, ports);
        core.settings().aExtraPorts = {QStringLiteral("ttyUSB0")};
        CoreTables& tables = core.tables();
        tables.setActiveFolder(folder.path(), QString());
        tables.fillAndSelectVekTable();
        QElapsedTimer wall;
        wall.start();
        while (tables.activeFolder().loadingInProgress() && wall.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

        SyncSetup setup;
        setup.quietMs = 100;
        setup.lockReaderFile = [&](qint32 serial, QString* problem) {
            auto lock = lockReaderDataFile(tables.workspace(), serial, {}, problem);
            // Loaded and locked; then a folder takes the file's place, so no save succeeds.
            EXPECT_TRUE(QFile::remove(path));
            EXPECT_TRUE(QDir().mkdir(path));
            return lock;
        };
        SiteSync sync(core, {QStringLiteral("ttyUSB0")}, setup);
        QList<ReaderSyncResult> done;
        bool finished = false;
        QObject::connect(&sync, &SiteSync::readerDone, [&](const ReaderSyncResult& r) { done << r; });
        QObject::connect(&sync, &SiteSync::finished, [&] { finished = true; });
        sync.start();
        // The search's quiet time is a real timer; the bus runs on the virtual clock.
        while (!finished && wall.elapsed() < 30'000) {
            clock.runUntil([&] { return finished; }, 1000, [] { QCoreApplication::processEvents(); });
            QThread::msleep(1);
        }
        ASSERT_TRUE(finished);
        SCOPED_TRACE(core.log().lines().join('\n').toStdString());

        ASSERT_EQ(done.size(), 1);
        EXPECT_EQ(done[0].serial, 74565);
        EXPECT_EQ(done[0].cardsWritten, 1);
        EXPECT_EQ(done[0].cardsFailed, 0);
        EXPECT_FALSE(done[0].confirmed());
        const QString& line = done[0].notSaved;
        EXPECT_TRUE(line.startsWith("> ERROR: Slot 3 written into the reader is not in its file: ")) << line.toStdString();
        EXPECT_TRUE(line.contains(QDir::toNativeSeparators(path) + ": it is a folder, not a regular file"))
            << line.toStdString();
        EXPECT_EQ(sim.reader(74565)->read(SimReader::slotAddress(3), 8).toHex().toUpper(), "41FFFF000D05FFFF");
    }
}

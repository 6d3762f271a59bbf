#pragma once
// The main window with its real serial ports in a temporary program folder
// whose settings name vek02-sim's pseudo-terminal as the last port, so the
// scan at the end of start-up finds the interface there.
#include "SimProcess.h"

#include "app/LogView.h"
#include "support/WindowHarness.h"

#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "support/ReaderFileBuilder.h"

#include <QTest>

constexpr int WindowWaitMs = 30'000;

// A new reader file with its carrier row.
inline bool writeNewReaderFile(const QString& path, qint32 serial)
{
    return ReaderFileBuilder(serial).write(path);
}

struct WindowOnSim : WindowHarness {
    // Writes the settings and a new data file for each of `serials`; the
    // window comes with start().
    WindowOnSim(const QString& simDevice, const QList<qint32>& serials) : WindowHarness(Start::Later, Timers::Real)
    {
        QFile ini(folder.filePath(QStringLiteral("vek02.ini")));
        ready = folder.isValid() && ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[ProgSett]\r\naExtraPorts=%1\r\naLastPort=%1\r\n"
                                 "[TimeSett]\r\nTimeOutProtokol=200\r\nTimeOutRead=200\r\nTimeOutWrite=200\r\n")
                      .arg(simDevice)
                      .toUtf8());
        ini.close();
        for (qint32 serial : serials)
            ready = ready && writeNewReaderFile(folder.filePath(QStringLiteral("%1.vtd").arg(serial)), serial);
    }

    // Shows the window and waits for the interface scan and the loading.
    bool start()
    {
        WindowHarness::start();
        window().show();
        log = window().findChild<LogView*>(QStringLiteral("Memo1"));
        return log && QTest::qWaitFor([&] { return logged("> Interface type: IFX710"); }, WindowWaitMs)
            && QTest::qWaitFor([&] { return !core().loadingInProgress(); }, WindowWaitMs);
    }

    // "Check VEK status", then waits until the reader operations are enabled.
    bool checkReaderStatus()
    {
        auto* findVek = button("btnFindVEK");
        if (!QTest::qWaitFor([&] { return findVek->isEnabled(); }, WindowWaitMs))
            return false;
        QTest::mouseClick(findVek, Qt::LeftButton);
        auto* getParams = button("btnGetParams");
        return QTest::qWaitFor([&] { return getParams->isEnabled(); }, WindowWaitMs);
    }

    bool logged(const QString& line) const { return logLines().contains(line); }
    QStringList logLines() const { return logText().split(QLatin1Char('\n')); }
    // What the log box shows once it has caught up with the log.
    QString logText() const
    {
        log->showQueuedLines();
        return log->toPlainText();
    }

    bool ready = false;
    LogView* log = nullptr;
};

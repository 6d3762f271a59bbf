/*
 * The worker logs a start line, lists the folder's *.vtd files and reports their count, then reads
 * one reader row per file. Each result goes through handOver, so the main thread applies it before
 * the worker takes its next step. A failed hand-over ends run() at once. A missing folder ends it
 * right after the start line.
 */
#include "files/TMyWorkerThread.h"

#include "files/CurrentThreadNumber.h"
#include "files/ReaderRowFromFile.h"

#include <QDir>
#include <QSemaphore>

#include <memory>

TMyWorkerThread::TMyWorkerThread(const QString& folder, const QString& codePage, QObject* mainSide,
                                 HandOvers handOvers)
    : m_folder(folder), m_codePage(codePage), m_mainSide(mainSide), m_handOvers(std::move(handOvers))
{
}

bool TMyWorkerThread::handOver(std::function<void()> apply)
{
    // As a blocking queued call, but one that an interruption can end: the
    // main thread may be waiting for this thread to finish.
    auto applied = std::make_shared<QSemaphore>();
    // The call is queued to the thread of `mainSide`; the semaphore is shared so that it outlives
    // this call if the wait is abandoned and the queued call runs later.
    QMetaObject::invokeMethod(
        m_mainSide,
        [apply = std::move(apply), applied] {
            apply();
            applied->release();
        },
        Qt::QueuedConnection);
    // Polls in 20 ms steps instead of blocking, so an interruption request is noticed even if the
    // main thread never runs the queued call.
    while (!applied->tryAcquire(1, 20)) {
        if (isInterruptionRequested())
            return false;
    }
    return true;
}

void TMyWorkerThread::run()
{
    m_threadNumber = currentThreadNumber();
    const auto log = [this](const QString& line) {
        FMsg = line;
        // The line is copied into the queued call, so later writes to FMsg by the worker cannot
        // change what the main thread logs.
        return handOver([f = m_handOvers.log, line = FMsg] { f(line); });
    };
    if (!log(QStringLiteral("> Loading files. [th%1]").arg(m_threadNumber.load())))
        return;

    const QDir folder(m_folder);
    if (!folder.exists())
        return;
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.vtd")},
                                                     QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    FPBMax = int(files.size());
    if (!handOver([f = m_handOvers.progressMax, n = FPBMax] { f(n); }))
        return;

    for (const QFileInfo& file : files) {
        ReaderRowRead read = readReaderRowFromFile(file.filePath(), m_codePage);
        // A broken file is reported and skipped; the readers after it are
        // still listed.
        const bool handed = read.row ? handOver([f = m_handOvers.readerRow, row = std::move(*read.row)] { f(row); })
                                     : log(QStringLiteral("> [ERROR] ") + read.error);
        // A refused hand-over means an interruption was requested; the remaining files are not
        // read.
        if (!handed)
            return;
    }
}

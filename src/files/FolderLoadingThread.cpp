/*
 * Runs the folder loading on a worker thread. It logs a start line, tidies interrupted saves,
 * lists the "*.vtd" files, reports their count, and reads each file's carrier row into a reader
 * row. Each result goes to the main thread through handOver(), which queues a call on m_mainSide
 * and waits on a semaphore until that call has run, checking every 20 ms for an interruption
 * request. Rows gather in a batch that is handed over once 10 ms have passed since the last
 * hand-over, before any log line so the order holds, and at the end.
 */
#include "files/FolderLoadingThread.h"

#include "files/CurrentThreadNumber.h"
#include "files/DataFileName.h"
#include "files/ReaderRowFromFile.h"
#include "files/StaleSaveFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSemaphore>

#include <memory>

namespace {
// Reader rows made within this time go to the main thread together.
constexpr qint64 kRowHandOverMs = 10;
} // namespace

FolderLoadingThread::FolderLoadingThread(const QString& folder, const QString& codePage,
                                 std::vector<FieldDef> readerFields, QObject* mainSide, HandOvers handOvers)
    : m_folder(folder), m_codePage(codePage), m_readerFields(std::move(readerFields)), m_mainSide(mainSide),
      m_handOvers(std::move(handOvers))
{
}

// Puts each named value at the index of the reader field with the same name. Values that name no
// field are dropped, and fields without a value keep a default FieldValue.
FolderLoadingThread::StoredRow FolderLoadingThread::toStoredRow(const RecordValues& values) const
{
    StoredRow row(m_readerFields.size());
    for (const NamedValue& v : values) {
        for (std::size_t i = 0; i < m_readerFields.size(); ++i) {
            if (m_readerFields[i].name == v.field) {
                valueForField(m_readerFields[i], v.value, row[i]);
                break;
            }
        }
    }
    return row;
}

bool FolderLoadingThread::handOverRows(std::vector<StoredRow>& rows)
{
    if (rows.empty())
        return true;
    // The rows move into a shared vector so that the copyable queued lambda hands the main thread
    // that one batch.
    auto batch = std::make_shared<std::vector<StoredRow>>(std::move(rows));
    rows.clear();
    return handOver([f = m_handOvers.readerRows, batch] { f(*batch); });
}

bool FolderLoadingThread::handOver(std::function<void()> apply)
{
    // As a blocking queued call, but one that an interruption can end: the
    // main thread may be waiting for this thread to finish.
    auto applied = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        m_mainSide,
        [apply = std::move(apply), applied] {
            apply();
            applied->release();
        },
        Qt::QueuedConnection);
    // If an interruption comes while the main thread is busy, the wait ends within about 20 ms,
    // but the queued call stays queued and may still run later.
    while (!applied->tryAcquire(1, 20)) {
        if (isInterruptionRequested())
            return false;
    }
    return true;
}

void FolderLoadingThread::run()
{
    m_threadNumber = currentThreadNumber();
    const auto log = [this](const QString& line) {
        FMsg = line;
        return handOver([f = m_handOvers.log, line = FMsg] { f(line); });
    };
    if (!log(QStringLiteral("> Loading files. [th%1]").arg(m_threadNumber.load())))
        return;

    const QDir folder(m_folder);
    if (!folder.exists())
        return;
    for (const QString& line : tidyInterruptedSaves(m_folder, QDateTime::currentDateTime()))
        if (!log(line))
            return;
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.vtd")},
                                                     QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    FPBMax = int(files.size());
    if (!handOver([f = m_handOvers.progressMax, n = FPBMax] { f(n); }))
        return;

    CarrierRowReader reader(m_codePage);
    std::vector<StoredRow> rows;
    QElapsedTimer sinceHandOver;
    sinceHandOver.start();
    for (const QFileInfo& file : files) {
        if (const QString problem = readerFileProblem(file); !problem.isEmpty()) {
            // Rows read so far are handed over first, so the log line comes after the readers that
            // were listed before this file.
            if (!handOverRows(rows) || !log(notReaderFileLine(file.fileName(), problem)))
                return;
            continue;
        }
        const ReaderRowRead read = reader.read(file.filePath());
        if (read.row) {
            rows.push_back(toStoredRow(*read.row));
        } else {
            // A broken file is reported and skipped; the readers after it are
            // still listed.
            if (!handOverRows(rows) || !log(QStringLiteral("> [ERROR] ") + read.error))
                return;
        }
        if (sinceHandOver.elapsed() >= kRowHandOverMs) {
            if (!handOverRows(rows))
                return;
            sinceHandOver.restart();
        }
    }
    // This is the last batch, and its result is not checked because nothing follows it.
    handOverRows(rows);
}

/*
 * Runs the loading of the active folder's reader files on a FolderLoadingThread and puts the
 * tables back in order when it ends. fillAndSelectVekTable sets the loading flag, stops the watch
 * and drops pending changes. It then saves and clears each table's row-change reaction, suspends
 * display, empties both tables and starts the worker, which hands reader rows back through the
 * HandOvers callbacks. reportWorkerThreadTerminated restores the reactions and display, selects
 * the first reader and restarts the watch on the active folder. refreshFolder recomputes the path
 * and, when the path is unchanged, carries each reader's Status across the reload by file name.
 */
#include "files/ActiveFolder.h"

#include "common/LogSink.h"
#include "data/ReaderTable.h"
#include "files/FolderChangeHandler.h"
#include "files/FolderWatch.h"
#include "files/FolderLoadingThread.h"

#include <QDir>

ActiveFolder::ActiveFolder(FilesContext& context, std::unique_ptr<FolderWatch> watch, QObject* parent)
    : QObject(parent), m_ctx(context), m_watch(std::move(watch))
{
    // The handler gets the label through this lambda, so it reads m_folderLabel at the time it
    // asks, after any setActiveFolder.
    m_changes = new FolderChangeHandler(m_ctx, [this] { return m_folderLabel; }, this);
    connect(m_watch.get(), &FolderWatch::changed, m_changes, &FolderChangeHandler::notify);
    // The context holds a plain pointer to the watch this object owns; the destructor clears it
    // before the watch is destroyed.
    m_ctx.folderWatch = m_watch.get();
}

ActiveFolder::~ActiveFolder()
{
    m_ctx.folderWatch = nullptr;
    // A worker still running is asked to stop and waited for before it is deleted; disconnecting
    // it first keeps its signals from reaching this object's slots during destruction.
    if (m_worker) {
        m_worker->disconnect(this);
        m_worker->requestInterruption();
        m_worker->wait();
        delete m_worker;
        // Leave the tables as they were before the loading started.
        m_ctx.state.loadingInProgress = false;
        m_ctx.cards.setRowChangeReaction(std::move(m_cardsReaction));
        m_ctx.cards.resumeDisplay();
        m_ctx.readers.setRowChangeReaction(std::move(m_readersReaction));
        m_ctx.readers.resumeDisplay();
    }
}

QString ActiveFolder::activeFolderPathFor(const QString& programFolder, const QString& activeFolderSetting)
{
    QString path = programFolder;
    // A slash goes between the two parts only when neither supplies one: "C:/Prog" and "data" give
    // "C:/Prog/data/", and an empty setting gives "C:/Prog/".
    if (!path.endsWith(QLatin1Char('/')) && !activeFolderSetting.startsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += QDir::fromNativeSeparators(activeFolderSetting);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString ActiveFolder::folderLabelFor(const QString& activeFolderSetting)
{
    return activeFolderSetting.isEmpty() ? QStringLiteral("root folder") : activeFolderSetting;
}

void ActiveFolder::setActiveFolder(const QString& programFolder, const QString& activeFolderSetting)
{
    m_ctx.state.activeFolderPath = activeFolderPathFor(programFolder, activeFolderSetting);
    m_folderLabel = folderLabelFor(activeFolderSetting);
}

QString ActiveFolder::folderLabelText() const
{
    return m_folderLabel;
}

void ActiveFolder::refreshFolder(const QString& programFolder, const QString& activeFolderSetting)
{
    // A refresh during loading is ignored entirely, so the new setting is not applied either.
    if (loadingInProgress())
        return;
    const QString before = m_ctx.state.activeFolderPath;
    setActiveFolder(programFolder, activeFolderSetting);
    m_keptStatus.clear();
    // Status is kept only when the path is unchanged; for a new folder m_keptStatus stays empty,
    // so every reader keeps what the worker loaded.
    if (m_ctx.state.activeFolderPath == before) {
        const Table& readers = m_ctx.readers;
        const int file = readers.fieldIndex(ReaderField::VtdFileN);
        const int status = readers.fieldIndex(ReaderField::Status);
        for (int row = 0; row < readers.storedRowCount(); ++row)
            m_keptStatus.insert(toText(readers.storedValue(row, file)), readers.storedValue(row, status));
    }
    // The watch restarts only when the loading ends, in reportWorkerThreadTerminated, on the
    // folder set above.
    m_watch->stop();
    fillAndSelectVekTable();
}

void ActiveFolder::fillAndSelectVekTable()
{
    if (loadingInProgress())
        return;
    // The flag is set first, so loadingInProgress refuses a second loading while the tables are
    // rebuilt.
    m_ctx.state.loadingInProgress = true;
    // A thread number of 0 means the worker's number is not yet known; the first log hand-over, or
    // else the end of loading, fills it in.
    m_threadNumber = 0;
    // Nothing of the folder may touch the tables until loading has rebuilt them.
    m_watch->stop();
    m_changes->clearPending();
    emit loadingChanged(true, 0);
    emit timeElapsedStarted();
    emit gridsAttached(false);

    Table& readers = m_ctx.readers;
    // Each table's reaction is saved and replaced with an empty one, so clearing and bulk
    // appending trigger no row-change work; reportWorkerThreadTerminated moves them back.
    m_readersReaction = readers.rowChangeReaction();
    readers.setRowChangeReaction({});
    readers.suspendDisplay();
    if (readers.storedRowCount() > 0)
        readers.clear();

    Table& cards = m_ctx.cards;
    m_cardsReaction = cards.rowChangeReaction();
    cards.setRowChangeReaction({});
    cards.suspendDisplay();
    cards.open(); // a card table closed by a failed rename is usable again
    cards.clear();

    FolderLoadingThread::HandOvers handOvers;
    handOvers.log = [this](const QString& line) {
        m_ctx.log.appendLine(line);
        if (m_threadNumber == 0 && m_worker) {
            m_threadNumber = m_worker->threadNumber();
            emit loadingChanged(true, m_threadNumber);
        }
    };
    handOvers.progressMax = [this](int count) { emit progressMaxChanged(count); };
    handOvers.readerRows = [this](std::vector<FolderLoadingThread::StoredRow>& rows) {
        // The reactions are off while loading, so the rows go in as a bulk append.
        const int file = m_ctx.readers.fieldIndex(ReaderField::VtdFileN);
        const int status = m_ctx.readers.fieldIndex(ReaderField::Status);
        for (auto& row : rows) {
            // A reader whose file name was recorded before the refresh gets its old Status in
            // place of the loaded one.
            if (const auto kept = m_keptStatus.constFind(toText(row.at(std::size_t(file))));
                kept != m_keptStatus.cend())
                row.at(std::size_t(status)) = *kept;
            m_ctx.readers.appendStoredRow(std::move(row));
            emit progressStepped();
        }
        // finishBulkAppend runs once per handed-over batch, after all of its rows are appended.
        m_ctx.readers.finishBulkAppend();
    };
    // m_worker is a QPointer, so it becomes null by itself once deleteLater destroys the worker.
    m_worker = new FolderLoadingThread(m_ctx.state.activeFolderPath, m_ctx.state.codePage, readers.fields(), this,
                                   std::move(handOvers));
    // The report is connected before deleteLater, and deleteLater only schedules the destruction,
    // so reportWorkerThreadTerminated can still read the worker's threadNumber.
    connect(m_worker, &QThread::finished, this, &ActiveFolder::reportWorkerThreadTerminated);
    connect(m_worker, &QThread::finished, m_worker, &QObject::deleteLater);
    m_worker->start();
}

void ActiveFolder::reportWorkerThreadTerminated()
{
    // If no log line arrived during loading, the thread number is read here instead.
    if (m_threadNumber == 0 && m_worker)
        m_threadNumber = m_worker->threadNumber();
    m_worker = nullptr;
    m_keptStatus.clear();
    m_ctx.log.appendLine(QStringLiteral("> Loading completed. [th%1]").arg(m_threadNumber));

    m_ctx.state.loadingInProgress = false;
    emit loadingChanged(false, m_threadNumber);
    emit progressPositionChanged(0);

    Table& cards = m_ctx.cards;
    cards.setRowChangeReaction(std::move(m_cardsReaction));
    cards.resumeDisplay();

    // Selecting the first reader loads its file into the card table.
    Table& readers = m_ctx.readers;
    readers.setRowChangeReaction(std::move(m_readersReaction));
    // A filter on the reader table is turned off before the first reader is selected.
    if (readers.isFiltered())
        readers.setFiltered(false);
    readers.resumeDisplay();
    readers.first();
    emit gridsAttached(true);

    m_ctx.state.setCurrentFile(readers.asText(ReaderField::VtdFileN));
    m_ctx.updateLastSavedCardId();
    m_ctx.setMainFileBtn(!readers.isEmpty());
    m_ctx.updateBtnState();
    emit timeElapsedStoppedAndReset();

    // The watch starts again only after both tables are whole; changes pending from before the
    // loading were dropped by clearPending.
    m_watch->setFolder(m_ctx.state.activeFolderPath);
    m_watch->start();
    emit loadingFinished();
}

/*
 * Applies the folder watch's notifications to the reader table one at a time, in the order they
 * arrived. notify() drops the program's own changes through the IgnoreNextFolderEvent flag, then
 * queues the rest and drains the queue. For an added file, handle() stops the draining by setting
 * m_waiting and starting a single-shot timer, whose timeout reads the file, appends its row and
 * drains on. Each change that is handled suspends the table display and bookmarks the current row,
 * and finish() resumes the display and goes back to that row, or reselects a reader when the row
 * is gone.
 */
#include "files/FolderChangeHandler.h"

#include "common/LogSink.h"
#include "data/ReaderTable.h"
#include "data/FieldOperations.h"
#include "data/TableScopes.h"
#include "files/DataFileName.h"
#include "files/ReaderRowFromFile.h"

using Action = FolderWatch::Action;

FolderChangeHandler::FolderChangeHandler(FilesContext& context, std::function<QString()> folderLabelText,
                                         QObject* parent)
    : QObject(parent), m_ctx(context), m_folderLabelText(std::move(folderLabelText))
{
    m_addedDelay.setSingleShot(true);
    m_addedDelay.setInterval(500);
    // addWaitingFile() clears m_waiting before processQueue() runs, otherwise the loop would stop
    // at once and the notifications queued behind the added file would stay unhandled.
    connect(&m_addedDelay, &QTimer::timeout, this, [this] {
        addWaitingFile();
        processQueue();
    });
}

void FolderChangeHandler::notify(Action action, const QString& fileName)
{
    // The program's own change is told apart when its notification arrives,
    // even while earlier ones still wait to be handled.
    ReaderFilesState& state = m_ctx.state;
    if (state.IgnoreNextFolderEvent) {
        // One flag covers both halves of a rename.
        if (action != Action::RenamedOldName)
            state.IgnoreNextFolderEvent = false;
        return;
    }
    m_queue.push_back({action, fileName});
    processQueue();
}

void FolderChangeHandler::clearPending()
{
    m_queue.clear();
    if (m_waiting) {
        m_addedDelay.stop();
        m_waiting = false;
        m_ctx.readers.resumeDisplay();
    }
}

void FolderChangeHandler::processQueue()
{
    // The loop stops as soon as an added file sets m_waiting, and the timer's handler calls this
    // again to go on with the rest.
    while (!m_waiting && !m_queue.empty()) {
        const Notification n = m_queue.front();
        m_queue.pop_front();
        handle(n);
    }
}

void FolderChangeHandler::logLine(const QString& text)
{
    m_ctx.log.appendLine(text);
}

bool FolderChangeHandler::handle(const Notification& n)
{
    ReaderFilesState& state = m_ctx.state;
    // A name not ending in exactly lower-case ".vtd" counts as handled and leaves the table
    // unchanged.
    if (!n.fileName.endsWith(QLatin1String(".vtd")))
        return true;
    if (n.action == Action::Added) {
        // An added entry that readerFileProblem refuses is logged and skipped before the display
        // is suspended, so nothing has to be resumed.
        if (const QString problem = readerFileProblem(QFileInfo(state.activeFolderPath + n.fileName));
            !problem.isEmpty()) {
            logLine(notReaderFileLine(n.fileName, problem));
            return true;
        }
    }

    Table& readers = m_ctx.readers;
    const QString folderText = m_folderLabelText ? m_folderLabelText() : QString();
    // The bookmark is taken before any change, so that finish() can return to the same reader row
    // after rows are added, deleted or renamed.
    m_rememberedRow = readers.bookmark();
    readers.suspendDisplay();
    switch (n.action) {
    case Action::Added:
        logLine(QStringLiteral("File ") + n.fileName + QStringLiteral(" added in folder: ") + folderText);
        m_waiting = true;
        m_addedFileName = n.fileName;
        m_addedDelay.start();
        // The display stays suspended until addWaitingFile() or clearPending() resumes it.
        return false;
    case Action::Removed: {
        logLine(QStringLiteral("File ") + n.fileName + QStringLiteral(" removed in folder: ") + folderText);
        RowChangeReactionPause paused(readers);
        if (readers.locate(ReaderField::VtdFileN, n.fileName))
            readers.deleteCurrent();
        break;
    }
    case Action::RenamedOldName:
        // Only the old name is stored here. The table changes when the new-name half arrives, and
        // finish() writes no "updated" line for this half.
        state.RenamedOldName = n.fileName;
        break;
    case Action::RenamedNewName:
        logLine(QStringLiteral("File ") + state.RenamedOldName + QStringLiteral(" renamed to ") + n.fileName
                + QStringLiteral(" in folder: ") + folderText);
        // If the renamed file is not the current reader, its row is looked up by the old name with
        // the reaction paused. If it is, the current row is renamed in place and the state's
        // current file follows the new name.
        if (readers.asText(ReaderField::VtdFileN) != state.RenamedOldName) {
            RowChangeReactionPause paused(readers);
            if (readers.locate(ReaderField::VtdFileN, state.RenamedOldName))
                setFieldValue(readers, ReaderField::VtdFileN, n.fileName);
        } else {
            setFieldValue(readers, ReaderField::VtdFileN, n.fileName);
            state.setCurrentFile(n.fileName);
        }
        break;
    }
    finish(n.action);
    return true;
}

void FolderChangeHandler::addWaitingFile()
{
    m_waiting = false;
    const ReaderRowRead read =
        readReaderRowFromFile(m_ctx.state.activeFolderPath + m_addedFileName, m_ctx.state.codePage);
    // When a file cannot be read, the display suspension is undone and the error is reported, but
    // finish() is skipped. So no "table updated" line is logged and the cursor does not go back to
    // the bookmark.
    if (!read.row) {
        m_ctx.readers.resumeDisplay();
        m_ctx.reportError(read.error);
        return;
    }
    m_ctx.readers.appendRecord(*read.row);
    finish(Action::Added);
}

void FolderChangeHandler::finish(Action action)
{
    if (action != Action::RenamedOldName)
        logLine(QStringLiteral("VEK data table updated"));
    m_ctx.readers.resumeDisplay();
    // Going back runs the row-change reaction, which reloads the selected
    // reader's file. When that row is gone (its file was removed) or there was
    // none (the first file of an empty folder), the reaction runs for the row
    // that is current now, so the card table never holds a file that the
    // reader list no longer shows.
    if (!m_ctx.readers.gotoBookmark(m_rememberedRow))
        selectCurrentReader();
}

void FolderChangeHandler::selectCurrentReader()
{
    // When readers are left, the reaction loads the current row's file. When none are left, the
    // cards and the current file are cleared and the label and buttons are refreshed.
    if (!m_ctx.readers.isEmpty()) {
        m_ctx.readers.runRowChangeReaction();
        return;
    }
    m_ctx.cards.clear();
    m_ctx.state.clearCurrentFile();
    m_ctx.updateLastSavedCardId();
    m_ctx.updateBtnState();
}

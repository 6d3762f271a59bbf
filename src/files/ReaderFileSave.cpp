/*
 * archiveReaderFile() and saveReaderFile() both write the card table with saveTableKeepRow() and
 * report a failure through the context. Only the save to the reader's own file passes
 * lockWaitLog(); the archive write gets none.
 */
#include "files/ReaderFileSave.h"

#include "common/LogSink.h"
#include "data/TableFile.h"
#include "files/BackupStamp.h"

QString archiveReaderFile(const FilesContext& ctx)
{
    const ReaderFilesState& state = ctx.state;
    QString error;
    const QString archive = prepareArchivePath(state.activeFolderPath, state.archiveBase(), ctx.now(), error);
    if (archive.isEmpty()) {
        ctx.reportError(error);
        return QString();
    }
    if (const auto saved = saveTableKeepRow(ctx.cards, archive, state.codePage); !saved.ok) {
        ctx.reportError(saved.error);
        return QString();
    }
    return archive;
}

std::function<void(const QString&)> lockWaitLog(const FilesContext& ctx)
{
    // The lambda holds the context's log by reference, so the returned function must not outlive
    // ctx.
    return [&log = ctx.log](const QString& line) { log.appendLine(line); };
}

vtd::WriteResult saveReaderFile(const FilesContext& ctx)
{
    const vtd::WriteResult saved =
        saveTableKeepRow(ctx.cards, ctx.state.currentFilePath(), ctx.state.codePage, lockWaitLog(ctx));
    if (!saved.ok)
        ctx.reportError(saved.error);
    return saved;
}

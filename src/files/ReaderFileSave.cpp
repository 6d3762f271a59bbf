#include "files/ReaderFileSave.h"

#include "common/LogSink.h"
#include "data/TableFile.h"

std::function<void(const QString&)> lockWaitLog(const FilesContext& ctx)
{
    return [&log = ctx.log](const QString& line) { log.appendLine(line); };
}

vtd::WriteResult saveReaderFile(const FilesContext& ctx)
{
    const vtd::WriteResult saved =
        SaveTableKeepRow(ctx.cards, ctx.state.currentFilePath(), ctx.state.codePage, lockWaitLog(ctx));
    if (!saved.ok)
        ctx.reportError(saved.error);
    return saved;
}

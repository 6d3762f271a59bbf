/*
 * Selects the reader, takes the writer lock on its data file and, once it holds, loads that file
 * again.
 */
#include "core/ReaderFileLock.h"

#include "core/ReaderWorkspace.h"

std::unique_ptr<vtd::WriterLock> lockReaderDataFile(ReaderWorkspace& workspace, qint32 serial,
                                                    const std::function<void(const QString&)>& log, QString* problem)
{
    if (!workspace.selectReader(serial)) {
        *problem = QStringLiteral("no data file of reader %1").arg(serial);
        return nullptr;
    }
    auto lock = std::make_unique<vtd::WriterLock>(workspace.state().currentFilePath());
    if (!lock->acquire(log)) {
        *problem = lock->error();
        return nullptr;
    }
    // The row's change reaction runs again under the lock, reloading the file so changes made
    // before the lock are in the table.
    workspace.readers().runRowChangeReaction();
    return lock;
}

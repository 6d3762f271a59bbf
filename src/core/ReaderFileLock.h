#pragma once
#include "vtd/WriterLock.h"

#include <QString>
#include <functional>
#include <memory>

class ReaderWorkspace;

// Selects the reader `serial` of the folder loaded, locks its data file and
// loads it again under the lock, so that a change another program made before
// is in the table saved later. nullptr with `problem` set when the reader has
// no file or the lock is held elsewhere; `log` hears what the lock reports
// while it waits. The lock holds as long as it lives.
std::unique_ptr<vtd::WriterLock> lockReaderDataFile(ReaderWorkspace& workspace, qint32 serial,
                                                    const std::function<void(const QString&)>& log, QString* problem);

#pragma once
// The save of the card table to the selected reader's file, as every change
// of that file ends: under the file's lock (the log says when another program
// holds it and the save waits), refused when another program changed the file
// since the table was loaded; a failure is reported.
#include "files/FilesContext.h"
#include "vtd/VtdFormat.h"

vtd::WriteResult saveReaderFile(const FilesContext& ctx);

// Saves the card table as a new archive copy in the reader's inactive folder
// (see prepareArchivePath()); its path, or empty when it could not be written
// (reported).
QString archiveReaderFile(const FilesContext& ctx);

// Only the log line of a writer that waits for another program's lock.
std::function<void(const QString&)> lockWaitLog(const FilesContext& ctx);

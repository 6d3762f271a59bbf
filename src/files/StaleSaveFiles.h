#pragma once
// A save writes "<name>.vtd.XXXXXX" beside the data file and renames it over
// the file; a process killed between the two leaves that temporary file
// behind. The next load of the folder removes such leftovers.
#include <QDateTime>
#include <QStringList>

// True for the names a save's temporary file gets: a data file's name, a dot
// and six letters or digits ("74565.vtd.a1B2c3").
bool isSaveTemporaryName(const QString& fileName);

// Removes the save temporaries of `folder` last written more than a minute
// before `now` (a younger one may belong to a save still running); returns
// the names removed.
QStringList removeStaleSaveFiles(const QString& folder, const QDateTime& now);

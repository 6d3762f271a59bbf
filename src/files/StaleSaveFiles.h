#pragma once
// A save writes ".<name>.vtd.vek02-save-xxxxxx" beside the data file and
// renames it over the file; a process killed between the two leaves that
// temporary file behind. The next load of the folder tidies such leftovers
// up without ever deleting a file of the operator's:
// - a file of the save temporary's name (a name no operator chooses) that
//   holds a data image or its beginning is the program's own: it is removed;
// - a file of that name with other content, and a file of the name earlier
//   versions gave their temporaries ("74565.vtd.Ab12Cd", which operators
//   choose too: "74565.vtd.backup") that holds a data image or its beginning,
//   is doubtful: it is moved into its reader's inactive folder;
// - anything else, and anything that is not a regular file, stays untouched
//   and is never opened.
// Only files last written more than a minute ago count: a younger one may
// belong to a save still running.
#include <QDateTime>
#include <QStringList>

// Tidies the leftovers of `folder` (the active folder, with a trailing
// separator) as of `now`; returns one log line per file removed or moved.
QStringList tidyInterruptedSaves(const QString& folder, const QDateTime& now);

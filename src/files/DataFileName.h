#pragma once
#include <QFileInfo>
#include <QString>

// A data file name as typed for a new or renamed reader file: ".vtd" is added
// unless the name ends in exactly ".vtd" (so "Door2.VTD" becomes "Door2.VTD.vtd").
QString withVtdExtension(const QString& name);

// The name of the entry of `folder` whose name is `fileName` in any letter
// case ("1234.VTD" for "1234.vtd"); empty when there is none. A reader file is
// known by its name whatever its letter case, so a new file must not take such
// a name: on Linux it would be a second file for the same reader, elsewhere it
// would replace that reader's file.
QString existingNameIgnoringCase(const QString& folder, const QString& fileName);

// True when `fileName` names a reader file: it ends in ".vtd" (any letter
// case) and the name before that is neither empty nor only dots. "..vtd" or
// "...vtd" is not one: an archive folder named after its base ("." or "..")
// would be the active folder itself or lie outside it.
bool isReaderFileName(const QString& fileName);

// Why the entry `file` of the active folder is not taken as a reader file:
// its name (see isReaderFileName()), or that it is not a regular file (a FIFO
// would block the loading, a symbolic link may lead out of the folder, where
// its saves must not go). Empty when it is taken or no longer exists.
QString readerFileProblem(const QFileInfo& file);

// The log line for an entry of the folder that is not taken as a reader.
QString notReaderFileLine(const QString& fileName, const QString& problem);

// The name of the folder of archived copies of the reader file `fileName`,
// which starts the names of those copies too: the name before ".vtd"
// ("1234" for "1234.vtd"); for another letter case of ".vtd" the extension
// is kept after an underscore ("6666_VTD" for "6666.VTD"), so two files
// whose names differ only in the letter case of ".vtd" never share their
// archives (the folder cannot take the file's own name, which is taken).
QString archiveBaseOf(const QString& fileName);

// Why `fileName` cannot be a reader file in the active folder (a path
// separator or a relative part would put it elsewhere, the reader table holds
// at most 50 characters of it); empty when it can.
QString dataFileNameProblem(const QString& fileName);

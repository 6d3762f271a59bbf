#pragma once
#include "files/DataFileName.h"

#include <QString>

// The folder state the reader file operations share with the main window.
struct ReaderFilesState {
    // Folder of the data files, with a trailing separator.
    QString activeFolderPath;
    // The selected reader's file name as it is on disk: "Door.VTD" keeps its
    // letter case, so every save, move and archive acts on that very file and
    // never makes a second "Door.vtd" beside it. Set with setCurrentFile().
    QString CurrentFileName;
    // CurrentFileName without its ".vtd" (of any letter case); the card table
    // holds activeFolderPath + CurrentFileName.
    QString CurrentFileBase;
    // The next folder-watch notification is the program's own doing.
    bool IgnoreNextFolderEvent = false;
    // The old name of the last rename the folder watch reported.
    QString RenamedOldName;
    // The loading worker fills the tables: nothing else may touch them, so the
    // file operations do nothing meanwhile. Kept by the active folder.
    bool loadingInProgress = false;
    // Code page of the texts in data files.
    QString codePage = QStringLiteral("windows-1252");

    // The selected reader's file becomes `fileName` (no folder); empty: none.
    void setCurrentFile(const QString& fileName)
    {
        CurrentFileName = fileName;
        CurrentFileBase = fileName.endsWith(QLatin1String(".vtd"), Qt::CaseInsensitive) ? fileName.chopped(4)
                                                                                         : fileName;
    }
    void clearCurrentFile() { setCurrentFile(QString()); }

    QString currentFilePath() const { return activeFolderPath + CurrentFileName; }
    // The name of the selected reader's folder of archived copies, and of the
    // copies in it (see archiveBaseOf()).
    QString archiveBase() const { return archiveBaseOf(CurrentFileName); }
    // The selected reader's folder of archived copies, with a trailing separator.
    QString inactiveFolder() const { return activeFolderPath + archiveBase() + QLatin1Char('/'); }
};

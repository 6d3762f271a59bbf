#pragma once
#include <QString>

// The folder state the reader file operations share with the main window.
struct ReaderFilesState {
    // Folder of the data files, with a trailing separator.
    QString ActiveFolderPath;
    // The selected reader's file name without ".vtd"; the card table holds
    // ActiveFolderPath + CurrentFileBase + ".vtd".
    QString CurrentFileBase;
    // The next folder-watch notification is the program's own doing.
    bool IgnoreNextFolderEvent = false;
    // The old name of the last rename the folder watch reported.
    QString RenamedOldName;
    // The loading worker fills the tables: nothing else may touch them, so the
    // file operations do nothing meanwhile. Kept by the active folder.
    bool LoadingInProgress = false;
    // Code page of the texts in data files.
    QString codePage = QStringLiteral("windows-1252");

    QString currentFilePath() const { return ActiveFolderPath + CurrentFileBase + QStringLiteral(".vtd"); }
    // The selected reader's folder of archived copies, with a trailing separator.
    QString InactiveFolder() const { return ActiveFolderPath + CurrentFileBase + QLatin1Char('/'); }
};

#pragma once
#include <QList>
#include <QString>

// One entry of the active-folder box: a folder's path relative to the program
// folder (native separators; empty for the program folder itself) and its
// indent, 1 + the number of separators in that path (0 for the program folder).
struct FolderEntry {
    QString text;
    int indent = 0;
    friend bool operator==(const FolderEntry&, const FolderEntry&) = default;
};

// The program folder, then every sub-folder at every depth, each before its
// own sub-folders, siblings by name. Hidden folders are left out, and a
// symbolic link to a folder is listed but not walked into, so a link to a
// parent cannot make the walk endless.
QList<FolderEntry> listFolders(const QString& programFolder);

// The position of the entry whose text equals `text` regardless of letter
// case; 0 (the program folder) when there is none.
int findFolderEntry(const QList<FolderEntry>& entries, const QString& text);

/*
 * Builds the active-folder list by a depth-first walk from the program folder, and finds an entry
 * by its text.
 */
#include "settings/FolderList.h"

#include <QDir>
#include <QFileInfo>

namespace {

void walk(const QDir& folder, const QString& relativeBase, QList<FolderEntry>& out)
{
    // Without QDir::Hidden, hidden folders are not listed; sorting by name while ignoring case
    // puts each folder's children in name order.
    const QFileInfoList children = folder.entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& child : children) {
        const QString relative = relativeBase.isEmpty()
                                     ? child.fileName()
                                     : relativeBase + QDir::separator() + child.fileName();
        // The indent counts native separators: "data" gets 1, and "data/old" (or "data\old" on
        // Windows) gets 2.
        out.append({relative, 1 + int(relative.count(QDir::separator()))});
        if (!child.isSymLink())
            walk(QDir(child.filePath()), relative, out);
    }
}

} // namespace

QList<FolderEntry> listFolders(const QString& programFolder)
{
    QList<FolderEntry> entries{{QString(), 0}};
    walk(QDir(programFolder), QString(), entries);
    return entries;
}

int findFolderEntry(const QList<FolderEntry>& entries, const QString& text)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].text.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

/*
 * Keeps the set of known data-file names of one folder and turns appearances, disappearances and
 * renames into Added, Removed and Renamed notifications through the stored callback. reset() fills
 * the set silently after a fresh listing, and rescan() compares a new listing against the set
 * after events were lost. renamed() falls back on appeared() and disappeared() when only one side
 * is a known data file.
 */
#include "files/FolderChangeTracker.h"

#include <QDir>
#include <algorithm>

using Action = FolderWatch::Action;

void FolderChangeTracker::reset(const QStringList& present)
{
    m_known = QSet<QString>(present.begin(), present.end());
}

void FolderChangeTracker::appeared(const QString& name)
{
    if (!FolderWatch::isDataFileName(name) || m_known.contains(name))
        return; // replaced in place: a change of content
    m_known.insert(name);
    m_notify(Action::Added, name);
}

void FolderChangeTracker::disappeared(const QString& name)
{
    if (m_known.remove(name))
        m_notify(Action::Removed, name);
}

void FolderChangeTracker::renamed(const QString& from, const QString& to)
{
    const bool fromKnown = m_known.contains(from);
    if (!fromKnown) {
        // A rename from an unknown or temporary name counts as an appearance. A save's temporary
        // file renamed onto a known "1234.vtd" is therefore dropped by appeared() as a change of
        // content.
        appeared(to);
        return;
    }
    if (!FolderWatch::isDataFileName(to)) {
        disappeared(from);
        return;
    }
    // The file that was overwritten by the rename is gone as a file of its own.
    disappeared(to);
    m_known.remove(from);
    m_known.insert(to);
    m_notify(Action::RenamedOldName, from);
    m_notify(Action::RenamedNewName, to);
}

void FolderChangeTracker::rescan(const QStringList& present)
{
    const QSet<QString> now(present.begin(), present.end());
    QStringList gone(m_known.begin(), m_known.end());
    gone.removeIf([&](const QString& n) { return now.contains(n); });
    QStringList added(now.begin(), now.end());
    added.removeIf([&](const QString& n) { return m_known.contains(n); });
    // Sorting gives the notifications in name order, whatever order the set iterates in.
    std::sort(gone.begin(), gone.end());
    std::sort(added.begin(), added.end());
    m_known = now;
    for (const auto& n : gone)
        m_notify(Action::Removed, n);
    for (const auto& n : added)
        m_notify(Action::Added, n);
}

QStringList FolderChangeTracker::listDataFiles(const QString& folder)
{
    // Name filters ignore letter case unless asked otherwise.
    return QDir(folder).entryList({QStringLiteral("*.vtd")},
                                  QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

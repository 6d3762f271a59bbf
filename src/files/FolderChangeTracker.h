#pragma once
#include "files/FolderWatch.h"

#include <QSet>
#include <QStringList>
#include <functional>

// Turns raw file-system changes of one folder into watch notifications. It
// keeps the set of data files present, so that a rename of a temporary file
// onto an existing data file (a save) is told apart from a new file, and so
// that a rescan after lost events reports only the difference.
class FolderChangeTracker {
public:
    using Notify = std::function<void(FolderWatch::Action, const QString&)>;

    explicit FolderChangeTracker(Notify notify) : m_notify(std::move(notify)) {}

    // Takes the names present now as known, without notifying.
    void reset(const QStringList& present);

    void appeared(const QString& name);
    void disappeared(const QString& name);
    void renamed(const QString& from, const QString& to);
    // Reports what differs between the known names and `present`: removals
    // first, then additions, each by name.
    void rescan(const QStringList& present);

    // The data-file names directly in `folder` (files only).
    static QStringList listDataFiles(const QString& folder);

private:
    QSet<QString> m_known;
    Notify m_notify;
};

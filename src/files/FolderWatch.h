#pragma once
#include <QObject>
#include <QString>
#include <memory>

// Reports the data files (names ending in ".vtd", any letter case) that appear
// in, disappear from or are renamed within one folder, not its sub-folders.
// Changes of content are not reported. Notifications come on the thread that
// owns the watch, in the order the changes happened.
//
// Saving a data file writes a temporary file whose name does not end in ".vtd"
// and renames it over the target; the temporary name is never reported and the
// rename onto an existing data file is a change of content, so a save of an
// existing file produces no notification. A save that creates a new file gives
// one "added".
class FolderWatch : public QObject {
    Q_OBJECT
public:
    enum class Action { Added, Removed, RenamedOldName, RenamedNewName };
    Q_ENUM(Action)

    using QObject::QObject;

    // Takes effect at the next start(); a running watch moves to the new
    // folder when started again.
    void setFolder(const QString& path) { m_folder = path; }
    QString folder() const { return m_folder; }

    // Starts watching folder(); a watch already running on it goes on.
    // False when the folder cannot be watched (e.g. it does not exist).
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // Reports at once every change made so far, rather than at the next turn
    // of the event loop. The program calls it around its own changes of the
    // folder, so their notifications are told apart from others.
    virtual void deliverPending() = 0;

    // True for the names this watch reports.
    static bool isDataFileName(const QString& fileName);

signals:
    void changed(FolderWatch::Action action, const QString& fileName);

private:
    QString m_folder;
};

// The platform's watch: inotify on Linux, polling elsewhere.
std::unique_ptr<FolderWatch> createFolderWatch(QObject* parent = nullptr);

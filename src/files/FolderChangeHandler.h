#pragma once
#include "data/Table.h"
#include "files/FilesContext.h"
#include "files/FolderWatch.h"

#include <QObject>
#include <QTimer>

#include <deque>

// Keeps the reader table in step with the data files that the folder watch
// reports added, removed or renamed. Notifications are handled one after the
// other in the order they came: an added file is read 500 ms after its
// notification (so its writer can finish), and later notifications wait.
class FolderChangeHandler : public QObject {
public:
    // `folderLabelText` gives the text of the active-folder label, which the
    // log lines name.
    FolderChangeHandler(FilesContext& context, std::function<QString()> folderLabelText,
                        QObject* parent = nullptr);

    void notify(FolderWatch::Action action, const QString& fileName);
    // Drops the notifications not handled yet (loading rebuilds the table).
    void clearPending();
    // True when nothing waits to be handled.
    bool isIdle() const { return !m_waiting && m_queue.empty(); }

    void setAddedFileDelay(int ms) { m_addedDelay.setInterval(ms); }

private:
    struct Notification {
        FolderWatch::Action action;
        QString fileName;
    };

    void processQueue();
    // Returns false when the notification continues later (an added file).
    bool handle(const Notification& n);
    void addWaitingFile();
    void finish(FolderWatch::Action action);
    void logLine(const QString& text);
    void selectCurrentReader();

    FilesContext& m_ctx;
    std::function<QString()> m_folderLabelText;
    std::deque<Notification> m_queue;
    QTimer m_addedDelay;
    bool m_waiting = false;
    QString m_addedFileName;
    Bookmark m_rememberedRow;
};

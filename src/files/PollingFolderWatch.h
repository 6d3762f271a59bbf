#pragma once
#include "files/FolderChangeTracker.h"
#include "files/FolderWatch.h"

#include <QDateTime>
#include <QHash>
#include <QTimer>

// A folder watch that lists the folder at a fixed interval and reports the
// difference; for platforms without a change-notification facility. A rename
// is recognised when one name left and one came in the same interval with the
// same size and modification time; otherwise it shows as removed and added.
class PollingFolderWatch : public FolderWatch {
public:
    explicit PollingFolderWatch(QObject* parent = nullptr, int intervalMs = 250);

    bool start() override;
    void stop() override;
    bool isActive() const override { return m_timer.isActive(); }
    void deliverPending() override
    {
        if (isActive())
            poll();
    }

    // Lists the folder now and reports the difference (the timer calls it).
    void poll();

private:
    struct Stamp {
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    QHash<QString, Stamp> snapshot() const;

    FolderChangeTracker m_tracker;
    QHash<QString, Stamp> m_last;
    QString m_watchedFolder;
    QTimer m_timer;
};

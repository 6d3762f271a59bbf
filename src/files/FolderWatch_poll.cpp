/*
 * Watches a folder by comparing listings of its *.vtd files. start() records each file's size and
 * modification time as the baseline and resets the tracker with those names. Each timer tick in
 * poll() lists the folder again, passes a one-for-one swap to the tracker as a rename, and then
 * passes the full name list to rescan(). The tracker's callback emits changed().
 */
#include "files/PollingFolderWatch.h"

#include <QDir>
#include <QFileInfo>

PollingFolderWatch::PollingFolderWatch(QObject* parent, int intervalMs)
    : FolderWatch(parent), m_tracker([this](Action a, const QString& n) { emit changed(a, n); })
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
}

bool PollingFolderWatch::start()
{
    // Starting again on the folder already watched keeps the baseline, so changes since the last
    // poll are still reported.
    if (isActive() && m_watchedFolder == folder())
        return true;
    // A path that is not a directory also ends any earlier watch, so the old folder stops being
    // polled.
    if (!QFileInfo(folder()).isDir()) {
        stop();
        return false;
    }
    m_watchedFolder = folder();
    // The baseline is taken before the timer runs, so files already present are never reported as
    // added.
    m_last = snapshot();
    m_tracker.reset(m_last.keys());
    m_timer.start();
    return true;
}

void PollingFolderWatch::stop()
{
    m_timer.stop();
    m_watchedFolder.clear();
}

QHash<QString, PollingFolderWatch::Stamp> PollingFolderWatch::snapshot() const
{
    QHash<QString, Stamp> files;
    const auto infos = QDir(m_watchedFolder)
                           .entryInfoList({QStringLiteral("*.vtd")},
                                          QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : infos)
        files.insert(fi.fileName(), Stamp{fi.size(), fi.lastModified()});
    return files;
}

void PollingFolderWatch::poll()
{
    const auto now = snapshot();
    QStringList gone, added;
    for (auto it = m_last.cbegin(); it != m_last.cend(); ++it)
        if (!now.contains(it.key()))
            gone << it.key();
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!m_last.contains(it.key()))
            added << it.key();
    // Example: a.vtd gone and b.vtd new, both 120 bytes with equal times, is a rename; two gone or
    // a differing stamp is not paired.
    if (gone.size() == 1 && added.size() == 1 && m_last.value(gone[0]) == now.value(added[0]))
        m_tracker.renamed(gone[0], added[0]);
    m_tracker.rescan(now.keys());
    m_last = now;
}

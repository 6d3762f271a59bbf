#pragma once
// The sync of a site: one PortSync per port, each a link of the session's one
// core, all on the one event loop. A reader answering on several buses is
// brought up to date over the first that reported it, so that no two links
// ever write one data file.
#include "cli/PortSync.h"

#include <QElapsedTimer>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

class SiteSync {
public:
    // One bus for each of `ports`, on `session`'s core; the session outlives this.
    SiteSync(LinkSession& session, const QStringList& ports);
    ~SiteSync();

    // Loads the session's folder and runs the sync to its end; `done` is
    // told of every reader as it finishes, the readers found on no bus last.
    // False when the folder could not be loaded (nothing was done then).
    bool run(const std::function<void(const ReaderSyncResult&)>& done);

    // The time of the whole run, and of its part from the end of the first
    // search on (the writing), in ms.
    qint64 wallMs() const { return m_wallMs; }
    qint64 writeMs() const { return m_writeMs; }

private:
    void searched(PortSync& bus, const QList<qint32>& serials);
    void reportUnreached(const std::function<void(const ReaderSyncResult&)>& done);

    LinkSession& m_session;
    std::vector<std::unique_ptr<PortSync>> m_buses;
    QSet<qint32> m_claimed;
    int m_running = 0;
    QElapsedTimer m_clock;
    qint64 m_firstSearchEndMs = -1;
    qint64 m_wallMs = 0;
    qint64 m_writeMs = 0;
};

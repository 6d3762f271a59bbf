/*
 * Runs one PortSync per port on a shared local event loop, with every bus searching at once. Each
 * search result is cut down to the folder's readers that no other bus has claimed yet, and that
 * bus then syncs its share. The loop ends once every bus has emitted finished. Readers of the
 * folder with pending work that no bus claimed are then reported as unreached. Times are measured
 * over the whole run and from the end of the first search.
 */
#include "cli/SiteSync.h"

#include "core/AppCore.h"

#include <QEventLoop>

SiteSync::SiteSync(LinkSession& session, const QStringList& ports)
    : m_session(session)
{
    for (const QString& port : ports)
        m_buses.push_back(std::make_unique<PortSync>(session, port));
}

SiteSync::~SiteSync() = default;

bool SiteSync::run(const std::function<void(const ReaderSyncResult&)>& done)
{
    // When the session is not ready or the folder fails to load, no bus is started and nothing is
    // reported.
    if (!m_session.isReady() || !m_session.loadFolder(m_session.options().folder))
        return false;
    m_clock.start();
    QEventLoop loop;
    m_running = int(m_buses.size());
    for (const auto& bus : m_buses) {
        PortSync* b = bus.get();
        QObject::connect(b, &PortSync::searched, &loop, [this, b](const QList<qint32>& serials) { searched(*b, serials); });
        QObject::connect(b, &PortSync::readerDone, &loop, done);
        QObject::connect(b, &PortSync::finished, &loop, [this, &loop] {
            if (--m_running == 0)
                loop.quit();
        });
        b->search();
    }
    // If every bus already finished inside search(), m_running is 0 and exec is skipped, because a
    // quit() before exec() would not end the loop.
    if (m_running > 0)
        loop.exec();
    m_wallMs = m_clock.elapsed();
    // With no search ended no writing time is counted; a 5000 ms run whose first search ended at
    // 1200 ms gives 3800 ms.
    m_writeMs = m_firstSearchEndMs < 0 ? 0 : m_wallMs - m_firstSearchEndMs;
    reportUnreached(done);
    return true;
}

void SiteSync::searched(PortSync& bus, const QList<qint32>& serials)
{
    // Only the first search to end sets the mark.
    if (m_firstSearchEndMs < 0)
        m_firstSearchEndMs = m_clock.elapsed();
    const QList<qint32> inFolder = folderReaders(m_session.workspace());
    QList<qint32> mine;
    for (qint32 serial : serials) {
        // Serials with no data file in the folder are skipped without a log line.
        if (!inFolder.contains(serial))
            continue;
        // The first bus to report a serial keeps it, and later buses skip it, so each file is
        // synced over one link.
        if (m_claimed.contains(serial)) {
            m_session.core().log().append(
                QStringLiteral("Sync: reader %1 answers on %2 too; it is brought up to date over one bus only")
                    .arg(serial)
                    .arg(bus.port()));
            continue;
        }
        m_claimed.insert(serial);
        mine << serial;
    }
    bus.sync(mine);
}

void SiteSync::reportUnreached(const std::function<void(const ReaderSyncResult&)>& done)
{
    ReaderWorkspace& workspace = m_session.workspace();
    for (qint32 serial : folderReaders(workspace)) {
        // Readers with nothing pending are not reported. An unreached result has an empty port, so
        // its confirmed() is false.
        if (m_claimed.contains(serial) || !hasPendingWork(workspace, serial))
            continue;
        m_session.core().log().append(
            QStringLiteral("Sync: reader %1 answered on no bus; its changes wait").arg(serial));
        ReaderSyncResult unreached;
        unreached.serial = serial;
        done(unreached);
    }
}

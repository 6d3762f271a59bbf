#include "core/SiteSync.h"

#include "core/AppCore.h"
#include "core/CoreTables.h"

SiteSync::SiteSync(AppCore& core, const QStringList& ports, const SyncSetup& setup, QObject* parent)
    : QObject(parent), m_core(core)
{
    for (const QString& port : ports) {
        m_buses.push_back(std::make_unique<PortSync>(core, port, setup));
        PortSync* b = m_buses.back().get();
        connect(b, &PortSync::searched, this, [this, b](const QList<qint32>& serials) { searched(*b, serials); });
        connect(b, &PortSync::readerStarted, this, &SiteSync::readerStarted);
        connect(b, &PortSync::readerProgress, this, &SiteSync::readerProgress);
        connect(b, &PortSync::readerDone, this, [this](const ReaderSyncResult& result) {
            if (result.aborted)
                m_unfinished << result.serial;
            emit readerDone(result);
        });
        connect(b, &PortSync::finished, this, [this, b] { busFinished(*b); });
    }
}

SiteSync::~SiteSync() = default;

QStringList SiteSync::ports() const
{
    QStringList ports;
    for (const auto& bus : m_buses)
        ports << bus->port();
    return ports;
}

void SiteSync::start()
{
    m_clock.start();
    m_running = int(m_buses.size());
    m_searching = m_running;
    for (const auto& bus : m_buses)
        bus->search();
    if (m_running == 0)
        QTimer::singleShot(0, this, &SiteSync::finished);
}

void SiteSync::abort()
{
    if (!isRunning() || m_aborted)
        return;
    m_aborted = true;
    m_abortedInSearch = m_searching > 0;
    m_core.log().append(QStringLiteral("Sync: aborted; the readers under way stop after the write in progress"));
    for (const auto& bus : m_buses)
        bus->abort();
}

void SiteSync::searched(PortSync& bus, const QList<qint32>& serials)
{
    --m_searching;
    if (m_firstSearchEndMs < 0)
        m_firstSearchEndMs = m_clock.elapsed();
    if (m_aborted) {
        bus.sync({});
        return;
    }
    const QList<qint32> inFolder = folderReaders(m_core.tables().workspace());
    QList<qint32> mine;
    for (qint32 serial : serials) {
        if (!inFolder.contains(serial))
            continue;
        if (m_claimed.contains(serial)) {
            m_core.log().append(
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

void SiteSync::busFinished(PortSync& bus)
{
    m_unfinished += bus.notStarted();
    if (--m_running > 0)
        return;
    m_wallMs = m_clock.elapsed();
    m_writeMs = m_firstSearchEndMs < 0 ? 0 : m_wallMs - m_firstSearchEndMs;
    reportUnreached();
    if (!m_unfinished.isEmpty()) {
        QStringList serials;
        for (qint32 serial : m_unfinished)
            serials << QString::number(serial);
        m_core.log().append(QStringLiteral("Sync: not finished: ") + serials.join(QStringLiteral(", ")));
    }
    emit finished();
}

void SiteSync::reportUnreached()
{
    ReaderWorkspace& workspace = m_core.tables().workspace();
    for (qint32 serial : folderReaders(workspace)) {
        if (m_claimed.contains(serial) || !hasPendingWork(workspace, serial))
            continue;
        if (m_abortedInSearch) {
            // Its bus may not have been searched to the end.
            m_unfinished << serial;
            continue;
        }
        m_core.log().append(QStringLiteral("Sync: reader %1 answered on no bus; its changes wait").arg(serial));
        ReaderSyncResult unreached;
        unreached.serial = serial;
        emit readerDone(unreached);
    }
}

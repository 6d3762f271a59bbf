#include "cli/SiteSync.h"

#include <QEventLoop>

SiteSync::SiteSync(const QString& command, const LinkOptions& options, const QStringList& ports, QTextStream& err)
    : m_err(err), m_command(command)
{
    for (const QString& port : ports) {
        LinkOptions own = options;
        own.port = port;
        m_buses.push_back(std::make_unique<PortSync>(command, own, err));
    }
}

SiteSync::~SiteSync() = default;

bool SiteSync::run(const std::function<void(const ReaderSyncResult&)>& done)
{
    for (const auto& bus : m_buses)
        if (!bus->loadFolder())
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
    if (m_running > 0)
        loop.exec();
    m_wallMs = m_clock.elapsed();
    m_writeMs = m_firstSearchEndMs < 0 ? 0 : m_wallMs - m_firstSearchEndMs;
    reportUnreached(done);
    return true;
}

void SiteSync::searched(PortSync& bus, const QList<qint32>& serials)
{
    if (m_firstSearchEndMs < 0)
        m_firstSearchEndMs = m_clock.elapsed();
    const QList<qint32> inFolder = bus.folderReaders();
    QList<qint32> mine;
    for (qint32 serial : serials) {
        if (!inFolder.contains(serial))
            continue;
        if (m_claimed.contains(serial)) {
            m_err << m_command << ": reader " << serial << " answers on " << bus.port()
                  << " too; it is brought up to date over one bus only\n";
            continue;
        }
        m_claimed.insert(serial);
        mine << serial;
    }
    bus.sync(mine);
}

void SiteSync::reportUnreached(const std::function<void(const ReaderSyncResult&)>& done)
{
    if (m_buses.empty())
        return;
    PortSync& any = *m_buses.front();
    for (qint32 serial : any.folderReaders()) {
        if (m_claimed.contains(serial) || !any.hasPendingWork(serial))
            continue;
        m_err << m_command << ": reader " << serial << " answered on no bus; its changes wait\n";
        ReaderSyncResult unreached;
        unreached.serial = serial;
        done(unreached);
    }
}

/*
 * Builds LinkOperations objects over an AppCore: each gets two serial ports from the given
 * factory, the core's timer factory, questions, log and workspace, and an environment object that
 * answers its questions about settings, flags and time-outs. The core's link uses
 * CoreLinkEnvironment, which reads and writes the core's settings. A bus link uses
 * BusLinkEnvironment, which pins the port list to one name and never stores it. Only the core's
 * link has its elapsed-clock signals wired to the core's timeElapsed clock.
 */
#include "core/LinkOperationsFactory.h"

#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "link/QtSerialPort.h"
#include "settings/AppSettings.h"

SerialPortFactory qtSerialPorts()
{
    // Each call of the returned factory makes a new QtSerialPort, so the two calls in each create
    // function give two separate port objects.
    return [] { return std::make_unique<QtSerialPort>(); };
}

namespace {

// The core's settings, flags and timers, as the link operations ask for them.
class CoreLinkEnvironment : public LinkEnvironment {
public:
    explicit CoreLinkEnvironment(AppCore& core) : m_core(core) {}

    QStringList extraPorts() const override { return m_core.settings().aExtraPorts; }
    QString lastPortName() const override
    {
        // The last-port entries are read from the settings file into the core's settings before
        // the name is taken from them.
        readLastPortSettings(m_core.settingsFilePath(), m_core.settings());
        return m_core.settings().lastPortName();
    }
    void storeLastPort(const QString& name) override
    {
        m_core.settings().aLastPort = name;
        QString error;
        // A failed write keeps the new name in memory and reports the error through the core's
        // unexpectedError signal.
        if (!writeLastPort(m_core.settingsFilePath(), name, &error))
            emit m_core.unexpectedError(error);
    }
    bool loadingInProgress() const override { return m_core.loadingInProgress(); }
    bool downloadInProgress() const override { return m_core.downloadInProgress(); }
    LinkTimeOuts timeOuts() const override { return m_core.linkTimeOuts(); }

private:
    AppCore& m_core;
};

// The same for a link bound to one port.
class BusLinkEnvironment : public CoreLinkEnvironment {
public:
    BusLinkEnvironment(AppCore& core, const QString& port) : CoreLinkEnvironment(core), m_port(port) {}

    // The bus port is both the only extra port and the last port, so a rebuilt list selects it.
    // Nothing is stored, and soleLink false keeps the search from marking other readers offline or
    // filtering the reader table.
    QStringList extraPorts() const override { return {m_port}; }
    QString lastPortName() const override { return m_port; }
    void storeLastPort(const QString&) override {}
    bool soleLink() const override { return false; }

private:
    QString m_port;
};

} // namespace

std::unique_ptr<LinkOperations> createLinkOperations(AppCore& core, const SerialPortFactory& ports)
{
    auto link = std::make_unique<LinkOperations>(ports(), ports(), core.timerFactory(), core.questions(),
                                                 core.log(), core.tables().workspace(),
                                                 std::make_unique<CoreLinkEnvironment>(core));
    // Only this link's clock signals reach the core; the core is the connection context, so the
    // connections end with it.
    QObject::connect(link.get(), &LinkOperations::elapsedClockStarted, &core, [&core] {
        core.timeElapsed().reset();
        core.timeElapsed().start();
    });
    QObject::connect(link.get(), &LinkOperations::elapsedClockStopped, &core,
                     [&core] { core.timeElapsed().stop(); });
    return link;
}

std::unique_ptr<LinkOperations> createBusLink(AppCore& core, const QString& port, const SerialPortFactory& ports)
{
    auto link = std::make_unique<LinkOperations>(ports(), ports(), core.timerFactory(), core.questions(),
                                                 core.log(), core.tables().workspace(),
                                                 std::make_unique<BusLinkEnvironment>(core, port));
    // The list starts with fewer than three items only if the constructor leaves it so; in that
    // case portBoxOpening builds it at once, with this link's port selected.
    link->portBoxOpening();
    return link;
}

/*
 * Prepares "Update all readers" for the window. It collects the ports and refuses to start while
 * the link runs or scans or while the folder loads. It then frees the selected port for its bus
 * and gives the sync a lock on each reader's data file. The reader shown before is selected again
 * once the sync has finished.
 */
#include "core/SiteSyncStart.h"

#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "core/ReaderFileLock.h"
#include "core/ReaderWorkspace.h"
#include "link/OperationSequencer.h"
#include "link/PortList.h"
#include "settings/AppSettings.h"

QStringList siteSyncPorts(AppCore& core)
{
    QStringList ports;
    const QString selected = core.link().portBoxText();
    if (isPortItem(selected))
        ports << selected;
    // Empty entries and duplicates are dropped: COM3 selected with extras COM3 and COM5 gives
    // COM3, COM5.
    for (const QString& port : core.settings().aExtraPorts)
        if (!port.isEmpty() && !ports.contains(port))
            ports << port;
    return ports;
}

std::unique_ptr<SiteSync> prepareSiteSync(AppCore& core)
{
    LinkOperations& link = core.link();
    if (!link.mayStartOperation())
        return nullptr;
    // The scan holds its port until its close timer has run.
    if (link.isScanRunning()) {
        core.log().append(QString::fromLatin1(OperationStillRunningLine));
        return nullptr;
    }
    if (core.loadingInProgress()) {
        core.log().append(QStringLiteral("> ERROR: The folder is still loading!"));
        return nullptr;
    }
    const QStringList ports = siteSyncPorts(core);
    if (ports.isEmpty()) {
        core.log().append(QStringLiteral("> ERROR: No port to update the readers on!"));
        return nullptr;
    }
    // The bus on the selected port opens it itself; the port box keeps its port.
    const QString selected = link.portBoxText();
    // Choosing the offline item closes the core's port, and choosing the old text again puts it
    // back in the box, so a bus can open that port.
    link.portItemChosen(OfflinePortItem);
    link.portItemChosen(selected);

    ReaderWorkspace& workspace = core.tables().workspace();
    SyncSetup setup;
    // The lock callback holds references to the core and the workspace, so the sync must not
    // outlive them. When no lock comes back, it logs the problem that the lock call wrote, with
    // the serial.
    setup.lockReaderFile = [&core, &workspace](qint32 serial, QString* problem) {
        auto lock = lockReaderDataFile(
            workspace, serial, [&core](const QString& line) { core.log().append(line); }, problem);
        if (!lock)
            core.log().append(QStringLiteral("Sync: reader %1: %2").arg(serial).arg(*problem));
        return lock;
    };
    auto sync = std::make_unique<SiteSync>(core, ports, setup);
    // The serial is captured by value now; 0 means no reader was selected, and then none is
    // selected again.
    const qint64 shown = workspace.selectedSerial();
    QObject::connect(sync.get(), &SiteSync::finished, &core, [&workspace, shown] {
        if (shown != 0)
            workspace.selectReader(shown);
    });
    return sync;
}

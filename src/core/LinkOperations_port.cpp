// The port box and "Scan Port".
#include "core/LinkOperations.h"

#include "common/LogSink.h"
#include "common/StepTimer.h"
#include "core/ReaderWorkspace.h"
#include "data/ReaderTable.h"
#include "data/FieldOperations.h"
#include "data/TableScopes.h"
#include "link/PortList.h"
#include "link/PortScan.h"
#include "link/QtSerialPort.h"
#include "link/SerialPort.h"

void LinkOperations::portBoxOpening()
{
    // A list of fewer than three items is rebuilt; a longer one is kept as it is each time the box
    // opens.
    if (m_portItems.size() < 3)
        rebuildPortList();
}

void LinkOperations::rebuildPortList()
{
    const PortListing listing = buildPortList(m_env->systemPortNames(), m_env->extraPorts(), m_env->lastPortName());
    for (const QString& line : listing.logLines)
        m_log.appendLine(line);
    m_portItems = listing.items;
    // The box text follows the selected index; an index out of range gives an empty text through
    // value().
    m_portBoxText = m_portItems.value(listing.selected);
    emit portItemsChanged(m_portItems, listing.selected);
}

void LinkOperations::portItemChosen(const QString& text)
{
    m_portBoxText = text;
    // Only the offline and refresh items close the port; choosing a port name just records the
    // text for openWorkingPort.
    if (text == OfflinePortItem) {
        closeWorkingPortForOffline();
    } else if (text == RefreshPortItem) {
        closeWorkingPortForOffline();
        // Clearing the items makes portBoxOpening rebuild the list.
        m_portItems.clear();
        portBoxOpening();
    } else {
        return;
    }
    // The readers are offline now: the reader buttons follow.
    emit buttonStatesChanged();
}

void LinkOperations::closeWorkingPortForOffline()
{
    if (!m_port->isOpen())
        return;
    m_port->purge();
    // The close is logged only when close reports success; the readers are shown offline either
    // way.
    if (m_port->close())
        m_log.appendLine(QStringLiteral("Port: %1 is closed.").arg(m_port->portName()));
    showAllReadersOffline();
}

void LinkOperations::showAllReadersOffline()
{
    // No reader can answer any more, so none is shown as online.
    m_filterTimer->stop();
    Table& readers = m_ws.readers();
    // The filter is lifted so every stored row, not only the visible ones, gets the offline
    // status.
    RowChangeReactionPause paused(readers);
    if (readers.isFiltered())
        readers.setFiltered(false);
    setFieldInAllRows(readers, ReaderField::Status, kStatusOffline);
}

void LinkOperations::scanForInterface()
{
    applyTimeOuts();
    m_scan->scanForInterface();
}

// "Check VEK status": the working port, the reader search, recording the
// readers that answer and the online filter.
#include "core/LinkOperations.h"

#include "common/LogSink.h"
#include "common/OperatorQuestions.h"
#include "common/StepTimer.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/FieldOperations.h"
#include "data/TableScopes.h"
#include "files/DataFileName.h"
#include "link/OpenVEKPort.h"
#include "link/OperationSequencer.h"
#include "link/PortList.h"
#include "link/ReaderSearch.h"
#include "link/SerialPort.h"


void LinkOperations::checkReaderStatus()
{
    if (m_portBoxText == OfflinePortItem) {
        m_log.appendLine(QStringLiteral("ERROR: You are in offline mode!"));
        return;
    }
    if (m_env->loadingInProgress()) {
        m_log.appendLine(QStringLiteral("ERROR: Loading files is still in progress!"));
        return;
    }
    if (m_env->downloadInProgress()) {
        m_log.appendLine(QStringLiteral("ERROR: Downloading files is still in progress!"));
        return;
    }
    if (!isPortItem(m_portBoxText) || !m_seq->mayStartOperation())
        return;
    applyTimeOuts();
    if (!openWorkingPort())
        return;

    m_search->start();

    // Every reader starts offline and turns online when it answers; a link
    // beside others cannot tell a reader of another bus from one gone.
    if (!m_env->soleLink())
        return;
    Table& readers = m_ws.readers();
    DisplaySuspension cardsFrozen(m_ws.cards());
    if (readers.isFiltered())
        readers.setFiltered(false);
    if (!readers.isEmpty()) {
        RowChangeReactionPause paused(readers);
        setFieldInAllRows(readers, ReaderField::Status, kStatusOffline);
    }
}

bool LinkOperations::openWorkingPort()
{
    const QString name = m_portBoxText;
    if (!isPortItem(name))
        return false;
    if (m_port->isOpen() && m_port->portName() != name && !m_port->close())
        return false;
    return openVekPort(*m_port, name, scanBus() == Bus::Mbus, m_log);
}

void LinkOperations::recordReader(const QString& serialText)
{
    m_filterTimer->stop();
    Table& readers = m_ws.readers();
    const qint32 serial = serialText.toInt();
    {
        DisplaySuspension readersFrozen(readers);
        if (m_ws.storedReaderRow(serial) < 0) {
            // The question says which reader answered: several may be new.
            if (m_questions.informationOkCancel(
                    QStringLiteral("New reader found. Do you want to add it in VEK data table?\r\n"
                                   "Serial number: %1")
                        .arg(serial)))
                addFoundReader(serial);
        } else {
            DisplaySuspension cardsFrozen(m_ws.cards());
            RowChangeReactionPause paused(readers);
            const Bookmark current = readers.bookmark();
            // The filter of an earlier search may hide the row.
            if (readers.isFiltered())
                readers.setFiltered(false);
            if (readers.locate(ReaderField::VEKSerial, FieldValue(serial)))
                setFieldValue(readers, ReaderField::Status, kStatusOnline);
            readers.gotoBookmark(current);
        }
        if (m_env->soleLink() && anyReaderOnline())
            m_filterTimer->start();
    }
    emit readerFound(serialText);
}

bool LinkOperations::addFoundReader(qint32 serial)
{
    const QString fileName = QString::number(serial) + QStringLiteral(".vtd");
    const QString path = m_ws.state().activeFolderPath + fileName;
    // A file of that name, in any letter case, belongs to another reader row
    // (its carrier holds another serial number); the new file would overwrite
    // it, or be a second file under the same name beside it.
    if (const QString existing = existingNameIgnoringCase(m_ws.state().activeFolderPath, fileName);
        !existing.isEmpty()) {
        m_log.appendLine(QStringLiteral("> ERROR: File %1 already exists, the reader is not added!").arg(existing));
        return false;
    }
    m_ws.store().addReaderWithNewFile(readerRowForFoundReader(serial), path);
    return true;
}

bool LinkOperations::anyReaderOnline() const
{
    const Table& readers = m_ws.readers();
    const int status = readers.fieldIndex(ReaderField::Status);
    for (int row = 0; row < readers.storedRowCount(); ++row)
        if (toText(readers.storedValue(row, status)) == kStatusOnline)
            return true;
    return false;
}

void LinkOperations::onFilterTimer()
{
    m_filterTimer->stop();
    m_ws.readers().setFiltered(true);
}

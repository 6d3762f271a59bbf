// "Read All Cards", "Read All functions" and "Get parameters".
#include "core/LinkOperations.h"

#include "common/LogSink.h"
#include "link/ReadOperations.h"
#include "link/SerialPort.h"

bool LinkOperations::readerPortOpen(bool abortClick)
{
    // A second click on "Abort" ends the running read, port or no port.
    if (abortClick || m_port->isOpen())
        return true;
    // Checked before anything changes: an operation that cannot start leaves
    // the captions, the elapsed-time clock and the progress bar as they were.
    m_log.appendLine(QStringLiteral("> [ERROR] Port %1 is not open, the operation is not started!")
                         .arg(m_port->portName()));
    return false;
}

bool LinkOperations::btnReadVEKClick()
{
    if (!readerPortOpen(m_reads->readCardsCaption() == ReadOperations::AbortCaption))
        return false;
    applyTimeOuts();
    return m_reads->btnReadVEKClick();
}

bool LinkOperations::btnReadVEKFuncClick()
{
    if (!readerPortOpen(m_reads->readFunctionsCaption() == ReadOperations::AbortCaption))
        return false;
    applyTimeOuts();
    return m_reads->btnReadVEKFuncClick();
}

bool LinkOperations::btnGetParamsClick()
{
    if (!readerPortOpen(false))
        return false;
    applyTimeOuts();
    return m_reads->btnGetParamsClick();
}

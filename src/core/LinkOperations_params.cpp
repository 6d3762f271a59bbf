// "OK - Send" of "Set parameters": the reader row's parameters written into
// the reader while it is online, or stored for later while it is offline.
#include "core/LinkOperations.h"

#include "data/ReaderParamValues.h"
#include "core/ReaderWorkspace.h"
#include "data/ReaderTable.h"
#include "data/FieldOperations.h"
#include "link/ParamBlock.h"
#include "link/WriteOperations.h"

bool LinkOperations::sendParams()
{
    Table& readers = m_ws.readers();
    if (readers.isEmpty())
        return false;
    if (readers.state() != Table::State::Browse)
        readers.post();
    const auto words = encodeParamBlock(paramValuesOfReaderRow(readers), m_questions);
    if (!words)
        return false;
    if (startOnSelectedReader(Operation::SetParameters, [&] { return m_writes->sendParams(*words); }))
        return true;
    // The edited values are not lost: they wait to be written, as offline.
    storeParams();
    return false;
}

void LinkOperations::storeParams()
{
    Table& readers = m_ws.readers();
    if (readers.isEmpty())
        return;
    if (readers.state() != Table::State::Browse)
        readers.post();
    m_ws.store().saveParamsForLater();
    reportParamsPending(true);
}

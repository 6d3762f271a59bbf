// "Read All Cards", "Read All functions" and "Get parameters". Whether one
// may start (an open port, no other operation running) is decided by the read
// operations before anything changes.
#include "core/LinkOperations.h"

#include "link/ReadOperations.h"

bool LinkOperations::btnReadVEKClick()
{
    applyTimeOuts();
    return m_reads->btnReadVEKClick();
}

bool LinkOperations::btnReadVEKFuncClick()
{
    applyTimeOuts();
    return m_reads->btnReadVEKFuncClick();
}

bool LinkOperations::btnGetParamsClick()
{
    applyTimeOuts();
    return m_reads->btnGetParamsClick();
}

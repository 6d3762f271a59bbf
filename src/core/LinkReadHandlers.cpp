// "Read All Cards", "Read All functions" and "Get parameters".
#include "core/LinkOperations.h"

#include "link/ReadOperations.h"

bool LinkOperations::btnReadVEKClick()
{
    applyTimeOuts();
    const bool started = m_reads->btnReadVEKClick();
    if (started)
        watch(OperationButton::btnReadVEK);
    return started;
}

bool LinkOperations::btnReadVEKFuncClick()
{
    applyTimeOuts();
    const bool started = m_reads->btnReadVEKFuncClick();
    if (started)
        watch(OperationButton::btnReadVEKFunc);
    return started;
}

bool LinkOperations::btnGetParamsClick()
{
    applyTimeOuts();
    const bool started = m_reads->btnGetParamsClick();
    if (started)
        watch(OperationButton::btnGetParams);
    return started;
}

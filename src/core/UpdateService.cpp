/*
 * Ends a check at once by reporting its end to the core.
 */
#include "core/UpdateService.h"

#include "core/AppCore.h"

void NoUpdateService::check()
{
    m_core.startupUpdateCheckEnded();
}

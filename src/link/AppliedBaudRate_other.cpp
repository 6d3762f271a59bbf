/*
 * Platforms without a driver query never know the applied rate.
 */
#include "link/AppliedBaudRate.h"

std::optional<qint32> appliedBaudRateOfHandle(qintptr)
{
    return std::nullopt;
}

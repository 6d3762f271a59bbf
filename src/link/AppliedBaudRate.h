#pragma once
#include <QtGlobal>
#include <optional>

// The baud rate an open serial device really runs at, asked from the driver by
// its native handle; nullopt where the platform cannot tell.
std::optional<qint32> appliedBaudRateOfHandle(qintptr handle);

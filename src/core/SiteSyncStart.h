#pragma once
// "Update all readers" of the window: the site sync over the core's folder
// on the port selected and the other ports of the settings.
#include "core/SiteSync.h"

#include <memory>

// The ports of the sync: the one selected in the port box, then the extra
// ports of the settings, each once.
QStringList siteSyncPorts(AppCore& core);

// The sync, not started yet, or nullptr with the reason in the log: while
// the core's own link runs an operation or its port scan ("still running"), while the folder
// loads or when no port is listed. The core's working port is closed, so the
// bus on that port can open it; the reader selected before is selected again
// once the sync has finished.
std::unique_ptr<SiteSync> prepareSiteSync(AppCore& core);

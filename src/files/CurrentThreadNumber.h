#pragma once
#include <QtGlobal>

// The system's number of the calling thread, as shown in worker log lines.
quint64 currentThreadNumber();

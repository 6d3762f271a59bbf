#pragma once
#include <QString>

struct RunProgressReport;

// The status-bar text of a long run: "120 of 2000 slots, 00:02:24 elapsed,
// about 00:37:36 left"; without the total or an estimate, what is known.
QString runProgressText(const RunProgressReport& report);

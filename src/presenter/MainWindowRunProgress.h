#pragma once
#include <QString>

struct RunProgressReport;

// The status-bar text of a long run: "Update cards on 74565: 120 of 2000
// slots, 00:02:24 elapsed, about 00:37:36 left"; without the total or an
// estimate, what is known. The run's reader is named, as the operator may be
// looking at another one.
QString runProgressText(const RunProgressReport& report);
// What a run that came to its end did, for the status bar: "Update cards on
// 74565: 24 slots written"; empty for an operation that is no run.
QString runOutcomeText(const RunProgressReport& report);

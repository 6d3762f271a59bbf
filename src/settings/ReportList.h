#pragma once
#include <QStringList>

// File names (without folder) of the report templates: the "*.fr3" files
// directly in the program folder, by name.
QStringList listReports(const QString& programFolder);

// The report to select at the first showing of the main window: the saved
// position when it lies in the list, else the first entry, else -1.
int initialReportSelection(int savedIndex, int reportCount);

/*
 * Lists the report templates and picks the one to select at start.
 */
#include "settings/ReportList.h"

#include <QDir>

QStringList listReports(const QString& programFolder)
{
    return QDir(programFolder).entryList({QStringLiteral("*.fr3")}, QDir::Files,
                                         QDir::Name | QDir::IgnoreCase);
}

int initialReportSelection(int savedIndex, int reportCount)
{
    // Example: a saved 5 with 3 reports gives 0; with no reports the result is -1.
    if (savedIndex >= 0 && savedIndex < reportCount)
        return savedIndex;
    return reportCount > 0 ? 0 : -1;
}

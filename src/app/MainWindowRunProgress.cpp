/*
 * Builds the run's status text from a progress report. It gives done and total slots, or only done
 * when the total is zero or less. Then comes the elapsed time, and the time left only when there
 * is an estimate.
 */
#include "app/MainWindowRunProgress.h"

#include "core/CountUpClock.h"
#include "core/RunProgress.h"

QString runProgressText(const RunProgressReport& report)
{
    QString text = report.total > 0 ? QStringLiteral("%1 of %2 slots").arg(report.done).arg(report.total)
                                    : QStringLiteral("%1 slots").arg(report.done);
    text += QStringLiteral(", %1 elapsed").arg(CountUpClock::formatTime(report.elapsedMs));
    if (report.leftMs)
        text += QStringLiteral(", about %1 left").arg(CountUpClock::formatTime(*report.leftMs));
    return text;
}

/*
 * Builds the single log line that sums up an import's counts, and the phrase for the number of
 * changed slots, which is singular only when the count is exactly 1.
 */
#include "exchange/ImportReport.h"

QString ImportReport::logLine() const
{
    return QStringLiteral("> Import report: %1 lines read, %2 taken, %3 skipped as duplicates, "
                          "%4 skipped as invalid, %5 without a card (empty or heading)%6; %7.")
        .arg(linesRead)
        .arg(taken)
        .arg(duplicates)
        .arg(invalid)
        .arg(withoutCard)
        .arg(notAdded > 0 ? QStringLiteral(", %1 not added (table full)").arg(notAdded) : QString())
        .arg(changedSlotsText(changedSlots));
}

QString changedSlotsText(int count)
{
    return count == 1 ? QStringLiteral("1 slot changed") : QStringLiteral("%1 slots changed").arg(count);
}

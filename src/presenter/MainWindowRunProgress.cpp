/*
 * Builds the status-bar texts of long reader runs from a `RunProgressReport`. A shared heading
 * names the operation and its reader; progress adds slot counts, elapsed time and an estimate, and
 * the outcome says what was read or written.
 */
#include "presenter/MainWindowRunProgress.h"

#include "presenter/OperationPresenter.h"
#include "core/CountUpClock.h"
#include "core/RunProgress.h"

namespace {
// "Update cards on 74565: "
QString runHeading(const RunProgressReport& report)
{
    // An operation with no name, such as `None`, gets no heading.
    const QString name = operationName(report.operation);
    if (name.isEmpty())
        return QString();
    // With serial 74565 this gives "Update cards on 74565: ", and with serial 0 it gives "Update
    // cards: ".
    return report.serial ? QStringLiteral("%1 on %2: ").arg(name).arg(report.serial) : name + QStringLiteral(": ");
}
} // namespace

QString runOutcomeText(const RunProgressReport& report)
{
    switch (report.operation) {
    case Operation::ReadCards:
    case Operation::ReadFunctions:
        return runHeading(report) + QStringLiteral("%1 slots read").arg(report.done);
    case Operation::UpdateCards:
        return runHeading(report) + QStringLiteral("%1 slots written").arg(report.done);
    default:
        return QString();
    }
}

QString runProgressText(const RunProgressReport& report)
{
    QString text = runHeading(report);
    // Without a total, a done count of 12 shows only "12 slots".
    text += report.total > 0 ? QStringLiteral("%1 of %2 slots").arg(report.done).arg(report.total)
                                    : QStringLiteral("%1 slots").arg(report.done);
    text += QStringLiteral(", %1 elapsed").arg(CountUpClock::formatTime(report.elapsedMs));
    // The remaining time is added only when the report has an estimate.
    if (report.leftMs)
        text += QStringLiteral(", about %1 left").arg(CountUpClock::formatTime(*report.leftMs));
    return text;
}

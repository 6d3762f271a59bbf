/*
 * Turns progress reports into what the shared status-bar progress bar shows. A run that knows its
 * total takes over the bar, and operation progress is then ignored until presentRunEnded empties
 * the bar the run held.
 */
#include "presenter/ProgressBarPresenter.h"

#include "core/RunProgress.h"

ProgressBarView presentOperationProgress(int done, int total, bool runOwnsBar)
{
    if (total > 0 && runOwnsBar)
        return {};
    if (total > 0)
        return {total, done};
    // Any total of 0 or less, such as the (0, 0) end report, keeps the range and empties the bar.
    return {std::nullopt, 0};
}

bool runOwnsBar(const RunProgressReport& report)
{
    return report.total > 0;
}

ProgressBarView presentRunProgress(const RunProgressReport& report)
{
    if (!runOwnsBar(report))
        return {};
    return {report.total, report.done};
}

ProgressBarView presentRunEnded(bool runOwnedBar)
{
    if (!runOwnedBar)
        return {};
    return {std::nullopt, 0};
}

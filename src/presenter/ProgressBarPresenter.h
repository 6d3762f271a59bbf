#pragma once
#include <optional>

struct RunProgressReport;

// The status bar's progress bar is shared by the folder loading, the update
// check and the link operations. While a run of many slots knows its total,
// the bar shows the run, as the run's text does, and not the words of the
// slot in hand; an operation that has ended leaves the range as it was and
// the bar empty.
struct ProgressBarView {
    std::optional<int> maximum; // nullopt: the range stays (its minimum is 0)
    std::optional<int> value;   // nullopt: the bar stays as it is
    bool operator==(const ProgressBarView&) const = default;
};

// After the link operations report `done` of `total` ((0, 0): ended), while
// the run does (`runOwnsBar`) or does not own the bar.
ProgressBarView presentOperationProgress(int done, int total, bool runOwnsBar);
// Whether the run of `report` owns the bar: it knows its total.
bool runOwnsBar(const RunProgressReport& report);
// What the bar shows after the run's report.
ProgressBarView presentRunProgress(const RunProgressReport& report);
// The run has ended: a bar it owned is emptied.
ProgressBarView presentRunEnded(bool runOwnedBar);

/*
 * Checks which counts the progress bar shows: an operation's own done and total, or a whole run's.
 * presentOperationProgress shows the operation's counts unless the run owns the bar. runOwnsBar
 * holds once a run report has a non-zero total. presentRunEnded empties the bar only when the
 * ended run owned it, and otherwise leaves it untouched.
 */
#include "presenter/ProgressBarPresenter.h"

#include "core/RunProgress.h"

#include <gtest/gtest.h>

namespace {

struct OperationProgressCase {
    const char* name;
    int done;
    int total;
    bool runOwnsBar;
    ProgressBarView shown;
};

RunProgressReport runReport(int done, int total)
{
    RunProgressReport report;
    report.operation = Operation::UpdateCards;
    report.done = done;
    report.total = total;
    return report;
}

} // namespace

TEST(ProgressBarPresenter, OperationProgressShowsUnlessTheRunOwnsTheBar)
{
    // {} sets no field, so the bar keeps what it shows. {nullopt, 0} keeps the range but sets the
    // value to 0. A slot that ends with 0 of 0 empties the bar even while a run owns it.
    const OperationProgressCase cases[] = {
        {"words of a write", 3, 16, false, {16, 3}},
        {"ended: range kept, bar empty", 0, 0, false, {std::nullopt, 0}},
        {"the run's total shows, not the slot's words", 3, 16, true, {}},
        {"the slot's end empties a run's bar", 0, 0, true, {std::nullopt, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(presentOperationProgress(c.done, c.total, c.runOwnsBar), c.shown) << c.name;
}

TEST(ProgressBarPresenter, ARunOwnsTheBarOnceItKnowsItsTotal)
{
    // Five done with a total of 0 is not enough to own the bar, and the view changes nothing.
    EXPECT_FALSE(runOwnsBar(runReport(5, 0)));
    EXPECT_EQ(presentRunProgress(runReport(5, 0)), ProgressBarView{});

    EXPECT_TRUE(runOwnsBar(runReport(120, 2000)));
    EXPECT_EQ(presentRunProgress(runReport(120, 2000)), (ProgressBarView{2000, 120}));

    // Its end empties the bar it owned, and leaves another's as it is.
    EXPECT_EQ(presentRunEnded(true), (ProgressBarView{std::nullopt, 0}));
    EXPECT_EQ(presentRunEnded(false), ProgressBarView{});
}

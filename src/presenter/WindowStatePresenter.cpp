/*
 * Builds the whole WindowView for one WindowState by asking each presenter for its own part, so
 * the window can be refreshed from the state alone.
 */
#include "presenter/WindowStatePresenter.h"

#include "presenter/MainWindowFolderLabel.h"
#include "presenter/MainWindowRunProgress.h"

WindowView presentWindowState(const WindowState& state)
{
    WindowView view;
    WindowState controls = state;
    // presentWindow gets a copy in which waiting parameters also count as a pending change, so
    // "Set parameters" shows the waiting colour for either cause; the caller's state is untouched.
    controls.changeParamsPending = state.changeParamsPending || state.paramsWaiting;
    view.controls = presentWindow(controls);
    // Only a running operation gets a control view, reported as running with both serials;
    // otherwise runningControl stays nullopt.
    if (state.runningOperation != Operation::None) {
        OperationReport report;
        report.operation = state.runningOperation;
        report.running = true;
        report.runSerial = state.runningSerial;
        report.shownSerial = state.shownSerial;
        view.runningControl = presentOperation(report);
    }
    view.saveReadCards = state.readCardsSavable;
    view.saveReadCardsAndFunctions = state.readCardsAndFunctionsSavable;
    view.markDifferences = state.readCardsSavable;
    // Without a run, runText stays empty, runOwnsBar stays false and progressBar stays nullopt.
    if (state.run) {
        view.runText = runProgressText(*state.run);
        view.runOwnsBar = runOwnsBar(*state.run);
        view.progressBar = presentRunProgress(*state.run);
    }
    view.folderLabel =
        MainWindowFolderLabel::text(state.folderLoading, state.updateDownloading, state.activeFolderSetting);
    return view;
}

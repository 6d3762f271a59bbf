// The whole window for one state: each part of the view follows its own
// fields, and a state with nothing under way shows no run.
#include "presenter/WindowStatePresenter.h"

#include <gtest/gtest.h>

namespace {

// The baseline for every case: an online reader at 9600 baud, a non-empty card table, serial 74565
// shown, and nothing running.
WindowState idleOnline()
{
    WindowState state;
    state.selectedReaderStatus = QStringLiteral("Online");
    state.busBaudRate = 9600;
    state.cardTableEmpty = false;
    state.shownSerial = 74565;
    return state;
}

// change is a captureless lambda stored as a function pointer, and it applies the case's edits on
// top of the baseline. A nullopt progressBar means the run does not own the bar. paramsNavy
// expects changeParamsText to be set.
struct WindowViewCase {
    const char* name;
    void (*change)(WindowState&);
    std::optional<QString> runningCaption; // nullopt: no control runs
    QString abortHint;
    bool saveReadCards;
    bool saveReadCardsAndFunctions;
    QString runText;
    std::optional<ProgressBarView> progressBar;
    bool paramsNavy;
    QString folderLabel;
};

} // namespace

TEST(WindowStatePresenter, EachPartFollowsItsFields)
{
    const WindowViewCase cases[] = {
        {"idle", [](WindowState&) {}, std::nullopt, "", false, false, "", std::nullopt, false, "root folder"},
        {"update runs on the reader shown",
         [](WindowState& s) {
             // The running serial equals the shown serial, so the caption is plain "Abort". An
             // elapsed time of 144000 ms is 144 s, which shows as 00:02:24.
             s.runningOperation = Operation::UpdateCards;
             s.runningSerial = 74565;
             RunProgressReport run;
             run.operation = Operation::UpdateCards;
             run.done = 120;
             run.total = 2000;
             run.elapsedMs = 144000;
             run.serial = 74565;
             s.run = run;
         },
         QStringLiteral("Abort"), "Abort Update cards on reader 74565", false, false,
         "Update cards on 74565: 120 of 2000 slots, 00:02:24 elapsed", ProgressBarView{2000, 120}, false,
         "root folder"},
        {"read runs on another reader",
         [](WindowState& s) {
             // Reader 74566 is not the one shown, so the caption carries its serial. With no run
             // report there is no run text, and the bar is not owned.
             s.runningOperation = Operation::ReadCards;
             s.runningSerial = 74566;
         },
         QStringLiteral("Abort 74566"), "Abort Read All Cards on reader 74566", false, false, "", std::nullopt,
         false, "root folder"},
        {"read cards may be saved", [](WindowState& s) { s.readCardsSavable = true; }, std::nullopt, "", true,
         false, "", std::nullopt, false, "root folder"},
        {"read cards and functions may be saved",
         [](WindowState& s) {
             // readCardsSavable also drives markDifferences, which is checked against the same
             // expectation as saveReadCards.
             s.readCardsSavable = true;
             s.readCardsAndFunctionsSavable = true;
         },
         std::nullopt, "", true, true, "", std::nullopt, false, "root folder"},
        {"parameters wait from set parameters", [](WindowState& s) { s.paramsWaiting = true; }, std::nullopt, "",
         false, false, "", std::nullopt, true, "root folder"},
        {"parameters wait on the reader row", [](WindowState& s) { s.changeParamsPending = true; }, std::nullopt,
         "", false, false, "", std::nullopt, true, "root folder"},
        {"folder loads",
         [](WindowState& s) {
             // While the folder loads, the label reads "LOADING" even though a folder is set.
             // Otherwise the setting shows, and the idle case with no setting shows "root folder".
             s.folderLoading = true;
             s.activeFolderSetting = QStringLiteral("Site A");
         },
         std::nullopt, "", false, false, "", std::nullopt, false, "LOADING"},
        {"active folder", [](WindowState& s) { s.activeFolderSetting = QStringLiteral("Site A"); }, std::nullopt,
         "", false, false, "", std::nullopt, false, "Site A"},
    };
    // Each case starts from a fresh baseline, so edits never carry over from one case to the next.
    for (const WindowViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        WindowState state = idleOnline();
        c.change(state);
        const WindowView view = presentWindowState(state);
        EXPECT_EQ(view.runningControl.has_value(), c.runningCaption.has_value());
        // Caption and hint are compared only when a control is both expected and present; a
        // mismatch in presence has already failed the check above.
        if (view.runningControl && c.runningCaption) {
            EXPECT_EQ(view.runningControl->caption, c.runningCaption);
            EXPECT_EQ(view.runningControl->abortHint, std::optional<QString>(c.abortHint));
        }
        EXPECT_EQ(view.saveReadCards, c.saveReadCards);
        EXPECT_EQ(view.markDifferences, c.saveReadCards);
        EXPECT_EQ(view.saveReadCardsAndFunctions, c.saveReadCardsAndFunctions);
        // Comparing as std::string lets gtest print both texts readably when they differ.
        EXPECT_EQ(view.runText.toStdString(), c.runText.toStdString());
        EXPECT_EQ(view.progressBar, c.progressBar);
        // runOwnsBar must agree with whether a bar view was produced.
        EXPECT_EQ(view.runOwnsBar, c.progressBar.has_value());
        EXPECT_EQ(view.controls.changeParamsText.has_value(), c.paramsNavy);
        EXPECT_EQ(view.folderLabel.toStdString(), c.folderLabel.toStdString());
    }
}

TEST(WindowStatePresenter, ButtonsFollowTheReaderAsPresentWindowDecides)
{
    // Even with an update running and parameters waiting, the three buttons must match what
    // presentWindow gives for the plain idle state.
    WindowState state = idleOnline();
    state.runningOperation = Operation::UpdateCards;
    state.paramsWaiting = true;
    const WindowView view = presentWindowState(state);
    const EnabledButtons expected = presentWindow(idleOnline()).buttons;
    EXPECT_EQ(view.controls.buttons.btnUpdateCards, expected.btnUpdateCards);
    EXPECT_EQ(view.controls.buttons.btnReadVEK, expected.btnReadVEK);
    EXPECT_EQ(view.controls.buttons.btnSaveAs, expected.btnSaveAs);
}

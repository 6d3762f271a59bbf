#pragma once
#include "core/RunProgress.h"
#include "link/Operation.h"

#include <QString>
#include <optional>

// What the main window's state-decided controls depend on. The window asks
// the core for these values (AppCore::windowState()); the decision itself
// needs no widgets.
struct WindowState {
    // `Status` of the selected reader row; empty when no row is selected.
    QString selectedReaderStatus{};
    // Baud rate of the working bus port: 9600 on the HLM:BUS, 28800 on the M:BUS.
    int busBaudRate = 0;
    bool cardTableEmpty = true;
    // The selected reader's inactive folder exists and holds a "*.vtd" file.
    bool inactiveFolderHasVtd = false;
    // The operator is typing into one of the two search boxes.
    bool searchBoxHasFocus = false;
    bool cardTableOpen = false;
    // The card table's current row holds a saved card number.
    bool currentCardHasNumber = false;
    // The selected reader row has parameters set for change (or stored for an offline reader).
    bool changeParamsPending = false;

    // The read or write under way and the reader it works on (0: none, or it
    // has no reader); the reader the window shows (0: none selected).
    Operation runningOperation = Operation::None;
    qint64 runningSerial = 0;
    qint64 shownSerial = 0;
    // What the last read left may be saved.
    bool readCardsSavable = false;
    bool readCardsAndFunctionsSavable = false;
    // Parameters set on "Set parameters" wait to be written.
    bool paramsWaiting = false;
    // The run over many slots under way, its time taken now; nullopt when none runs.
    std::optional<RunProgressReport> run{};
    // What the active-folder label follows.
    bool folderLoading = false;
    bool updateDownloading = false;
    QString activeFolderSetting{};
};

// True when `folder` exists and directly holds (not in a sub-folder) at least
// one file whose name matches "*.vtd".
bool folderHoldsVtdFile(const QString& folder);

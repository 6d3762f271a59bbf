#pragma once
#include "core/WindowState.h"
#include "presenter/MainWindowPresenter.h"
#include "presenter/OperationPresenter.h"
#include "presenter/ProgressBarPresenter.h"

#include <QString>
#include <optional>

// Everything the main window shows for one WindowState, put together from the
// presenter functions beside this one, each deciding its own part.
struct WindowView {
    // The buttons that follow the reader and the card table, the card-row
    // buttons and the caption colour of "Set parameters" (navy while
    // parameters wait, from the reader row or from "Set parameters").
    WindowPresentation controls;
    // The control of the running operation: its abort caption and whose run
    // it aborts; nullopt while none runs.
    std::optional<OperationView> runningControl;
    bool saveReadCards = false;
    bool saveReadCardsAndFunctions = false;
    // The differences of a read may be marked while its cards may be saved.
    bool markDifferences = false;
    // The run over many slots: its status-bar text (empty while none runs),
    // whether it owns the progress bar and what the bar then shows.
    QString runText;
    bool runOwnsBar = false;
    std::optional<ProgressBarView> progressBar;
    // What the active-folder label says.
    QString folderLabel;
};

WindowView presentWindowState(const WindowState& state);

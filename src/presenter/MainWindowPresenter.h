#pragma once
#include <QColor>
#include <QString>
#include <optional>

// What the main window's state-decided controls depend on. The window asks
// the core for these values; the decision itself needs no widgets.
struct WindowState {
    // `Status` of the selected reader row; empty when no row is selected.
    QString selectedReaderStatus;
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
};

// The enabled state of each main button that follows the reader and the card table.
struct EnabledButtons {
    bool btnToSelForDel = false;
    bool btnSaveReadCards = false;
    bool btnWriteAllCards = false;
    bool btnChangeParams = false;
    bool btnChangeCard = false;
    bool btnGetParams = false;
    bool btnReadVEK = false;
    bool btnUpdateCards = false;
    bool btnReadVEKFunc = false;
    bool btnSaveAs = false;
    bool btnImportAs = false;
    bool btnSmplAppend = false;
    bool btnAutoFillPerson = false;
    bool btnPrint = false;
    bool btnRestoreCards = false;
};

// What the window shows for a state. Each part depends only on the fields
// named beside it, and the window applies a part when those fields change:
// the link operations enable and caption some of the same buttons while they
// run, so a part is never applied on another part's occasion.
struct WindowPresentation {
    // Reader status, bus, card table, inactive folder.
    EnabledButtons buttons;
    // "Delete card(s)" and "Set function(s)": search-box focus, card table open,
    // current card number. nullopt leaves them as they are.
    std::optional<bool> cardRowButtons;
    // Caption colour of "Set parameters": parameters pending. nullopt is the
    // style's normal colour.
    std::optional<QColor> changeParamsText;
};

WindowPresentation presentWindow(const WindowState& state);

// True when `folder` exists and directly holds (not in a sub-folder) at least
// one file whose name matches "*.vtd".
bool folderHoldsVtdFile(const QString& folder);

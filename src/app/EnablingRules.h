#pragma once
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// What the main buttons' enabled states depend on: the selected reader row,
// the working bus port and the card table. The window asks the core for these
// values; the decision itself needs no widgets.
struct EnablingInputs {
    // `Status` of the selected reader row; empty when no row is selected.
    QString selectedReaderStatus;
    // Baud rate of the working bus port: 9600 on the HLM:BUS, 28800 on the M:BUS.
    int busBaudRate = 0;
    bool cardTableEmpty = true;
    // The selected reader's inactive folder exists and holds a "*.vtd" file.
    bool inactiveFolderHasVtd = false;
};

// The enabled state `UpdateBtnState` gives each main button.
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

    // (object name, enabled) for every button above.
    QList<std::pair<QString, bool>> byObjectName() const;
};

// A button the rules decide: its object name and its member above.
struct RuledButton {
    const char* objectName;
    bool EnabledButtons::*enabled;
};
const QList<RuledButton>& ruledButtons();

EnabledButtons decideEnabledButtons(const EnablingInputs& in);

// "Delete card(s)" and "Set function(s)" follow the current card row, except
// while the operator types into a search box or the table is closed; nullopt
// means "leave them as they are".
std::optional<bool> cardRowButtonsEnabled(bool searchBoxHasFocus, bool cardTableOpen,
                                          bool cardNoSavedHasValue);

// True when `folder` exists and directly holds (not in a sub-folder) at least
// one file whose name matches "*.vtd".
bool folderHoldsVtdFile(const QString& folder);

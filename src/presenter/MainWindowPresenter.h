#pragma once
#include "core/WindowState.h"

#include <QColor>
#include <QString>
#include <optional>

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

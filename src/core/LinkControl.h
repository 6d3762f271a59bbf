#pragma once
#include "link/OperationContext.h"

// The window controls the link operations enable, disable or caption.
enum class LinkControl {
    ScanPort,         // "Scan Port"
    FindVEK,          // "Check VEK status"
    GetParams,        // "Get parameters"
    ReadVEK,          // "Read All Cards"
    ReadVEKFunc,      // "Read All functions"
    UpdateCards,      // "Update cards"
    ChangeCard,       // "Change(Add) card"
    DelCard,          // "Delete card(s)"
    SendParams,       // "Send" of "Set parameters"
    SaveReadCards,    // "Save read cards"
    SaveReadCardsAndFunctions, // "Save read cards and functions"
};

// The control that starts `button`'s operation (`None` has none; it gives ReadVEK).
LinkControl controlOf(OperationButton button);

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

// The control that starts `operation` (`None` has none; it gives ReadVEK).
LinkControl controlOf(Operation operation);

// `operation` as the operator knows it ("Update cards"); empty for `None`.
QString operationName(Operation operation);
// The status-bar text of an operation that did not do all it set out to do:
// the operation, the reader and the result (a log line).
QString operationNotice(Operation operation, qint64 serial, const QString& result);

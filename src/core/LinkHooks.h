#pragma once
#include "link/OperationContext.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The three time-outs of the settings, in ms.
struct LinkTimeOuts {
    int protocolMs = 300;
    int readMs = 300;
    int writeMs = 300;
    // The next command goes as soon as the reply has come (aReplyPaced).
    bool replyPaced = false;
};

// What the link operations need from the settings and the application state;
// each hook is optional. What they show goes up as signals of LinkOperations.
struct LinkHooks {
    std::function<QStringList()> systemPortNames;
    std::function<QStringList()> extraPorts;
    // The port the interface was last found on; read at every fill of the list.
    std::function<QString()> lastPortName;
    std::function<void(const QString& portName)> storeLastPort;
    std::function<bool()> loadingInProgress;
    std::function<bool()> downloadInProgress;
    std::function<LinkTimeOuts()> timeOuts;
    std::function<QDateTime()> now;
};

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

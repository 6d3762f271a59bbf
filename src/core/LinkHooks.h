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

// What the link operations need from the window and the settings; each hook
// is optional. Controls are named by their object names ("btnScanPort",
// "btnFindVEK", "btnReadVEK", "Savereadcards1", ...).
struct LinkHooks {
    // --- settings and application state
    std::function<QStringList()> systemPortNames;
    std::function<QStringList()> extraPorts;
    // The port the interface was last found on; read at every fill of the list.
    std::function<QString()> lastPortName;
    std::function<void(const QString& portName)> storeLastPort;
    std::function<bool()> loadingInProgress;
    std::function<bool()> downloadInProgress;
    std::function<LinkTimeOuts()> timeOuts;
    std::function<QDateTime()> now;

    // --- displays
    std::function<void(const QStringList& items, int selected)> setPortItems;
    std::function<void(const QString& control, bool enabled)> setEnabled;
    std::function<void(const QString& control, const QString& caption)> setCaption;
    std::function<void(int maximum)> setProgressMax;
    std::function<void()> stepProgress;
    std::function<void(int position)> setProgressPosition;
    std::function<void()> startTimeElapsed; // reset and start
    std::function<void()> stopTimeElapsed;
    std::function<void()> UpdateBtnState;
    // "Set parameters" back in the normal text colour.
    std::function<void()> setChangeParamsNormalFont;
};

// The object name of the button that starts an operation.
QString operationButtonName(OperationButton button);

#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// The three time-outs of the settings, in ms.
struct LinkTimeOuts {
    int protocolMs = 300;
    int readMs = 300;
    int writeMs = 300;
    // The next command goes as soon as the reply has come (aReplyPaced).
    bool replyPaced = false;
};

// What the link operations need from the settings and the application state.
// The defaults stand for a program without settings: the system's ports, no
// last port, the default time-outs. What the operations show goes up as
// signals of LinkOperations.
class LinkEnvironment {
public:
    virtual ~LinkEnvironment() = default;

    virtual QStringList systemPortNames() const;
    virtual QStringList extraPorts() const { return {}; }
    // The port the interface was last found on; read at every fill of the list.
    virtual QString lastPortName() const { return {}; }
    virtual void storeLastPort(const QString& /*portName*/) {}
    virtual bool loadingInProgress() const { return false; }
    virtual bool downloadInProgress() const { return false; }
    virtual LinkTimeOuts timeOuts() const { return {}; }
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    // Whether the link is the only one over the reader table. Its search then
    // turns every reader offline until it answers and filters the table to
    // the online readers; a link beside others (one per bus) leaves the
    // readers of the other buses, and the table's filter, alone.
    virtual bool soleLink() const { return true; }
};

#pragma once
#include <QString>
#include <QStringList>

// The two pseudo-ports at the end of the port box.
inline const QString OfflinePortItem = QStringLiteral("offline");
inline const QString RefreshPortItem = QStringLiteral("refresh");

// The port box's list: the serial ports present, then the extra device paths
// of the settings, then "offline" and "refresh".
struct PortListing {
    QStringList items;
    int selected = -1;    // the last port found, else "offline"
    QStringList logLines; // one "> Found ..." per port, or the no-port error
};

// `lastPort` is the port the interface was last found on; when several items
// carry its name the last one is selected.
PortListing buildPortList(const QStringList& systemPorts, const QStringList& extraPorts,
                          const QString& lastPort);

// True for an item that names a port, false for the pseudo-ports and an empty text.
bool isPortItem(const QString& text);

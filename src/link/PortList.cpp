/*
 * Builds the port box list and its log lines from the system and configured ports, adding the two
 * pseudo-items at the end.
 */
#include "link/PortList.h"

PortListing buildPortList(const QStringList& systemPorts, const QStringList& extraPorts,
                          const QString& lastPort)
{
    PortListing listing;
    listing.items = systemPorts;
    // Empty extra paths and names already listed are skipped.
    for (const QString& extra : extraPorts)
        if (!extra.isEmpty() && !listing.items.contains(extra))
            listing.items << extra;

    int match = -1;
    for (int i = 0; i < listing.items.size(); ++i) {
        listing.logLines << QStringLiteral("> Found ") + listing.items[i];
        if (!lastPort.isEmpty() && listing.items[i] == lastPort)
            match = i;
    }
    if (listing.items.isEmpty())
        listing.logLines << QStringLiteral("> [ERROR] Ports do not exists: 0 found!");

    listing.items << OfflinePortItem << RefreshPortItem;
    // Without a match, size − 2 is the "offline" item; with two ports the list has four items and
    // index 2 is selected.
    listing.selected = match >= 0 ? match : int(listing.items.size()) - 2;
    return listing;
}

bool isPortItem(const QString& text)
{
    return !text.isEmpty() && text != OfflinePortItem && text != RefreshPortItem;
}

#pragma once
// The doors' readers read over the bus for `plan compare --port`: each port
// searched in turn, and every reader of the doors that answers read as diff
// reads it, into a copy of its data file, so that nothing of the folder
// changes.
#include "cli/LinkOptions.h"
#include "vtd/VtdFormat.h"

#include <QMap>
#include <optional>

struct DoorReaderRead {
    // The slots read, up to the reader's last card, as rows of a door file
    // (ID, card, function code); nullopt when the read failed (said on err).
    std::optional<std::vector<vtd::Row>> rows;
    bool withFunctions = false; // false on the HLM:BUS: the read shows no function codes
};

// `count` empty slots after the last of `rows`.
void appendEmptySlots(std::vector<vtd::Row>& rows, int count);

// The readers of `serials` that answered, by serial; a reader answering on
// several ports is read on the first. A serial missing answered on no port.
QMap<qint64, DoorReaderRead> readDoorReaders(const QString& command, const LinkOptions& options,
                                             const QStringList& ports, const QList<qint64>& serials,
                                             QTextStream& err);

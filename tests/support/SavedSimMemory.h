#pragma once
// Reader memory as vek02-sim saved it in its state file after a write.
// Header only: the tests that use it link the simulator library.
#include "sim/StateFile.h"

#include <QByteArray>
#include <optional>

// `length` bytes at `address` of reader `serial` (the first reader when none is
// named), as upper-case hexadecimal; "no state: ..." when the file cannot be
// read or holds no reader, "no reader" when it lacks the one named.
inline QByteArray savedSimMemory(const QString& statePath, int address, int length,
                                 std::optional<quint32> serial = std::nullopt)
{
    QList<SimReader> readers;
    QString error;
    if (!statefile::read(statePath, &readers, &error) || readers.isEmpty())
        return "no state: " + error.toLatin1();
    for (const SimReader& reader : std::as_const(readers))
        if (!serial || reader.serial() == *serial)
            return reader.read(address, length).toHex().toUpper();
    return "no reader";
}

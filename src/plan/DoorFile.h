#pragma once
// A door's reader data file as the plan compiles it: the stored rows in the
// card table's column order, and the bytes they came from so that the save
// replaces exactly what was loaded.
#include "vtd/VtdFormat.h"

#include <QStringList>
#include <optional>

struct DoorFile {
    QString path;
    std::vector<vtd::Row> rows;
    QByteArray image; // the file as loaded; empty: the save replaces whatever is there
};

// The card table's columns in file order, and where the plan's fields are.
struct DoorFileColumns {
    std::vector<vtd::Column> columns;
    int id, cardNoSaved, cardHolder, funcVek, isCardChanged, vekSerial;
};
const DoorFileColumns& doorFileColumns();

// The reader files of `folder` (names that isReaderFileName() accepts), sorted.
QStringList readerFileNames(const QString& folder);
// The reader serial of a data file's carrier row (0 when null); reads one row.
std::optional<qint64> readerSerialOf(const QString& path, const QString& codePage, QString* error);
// The whole file; nullopt with `error` when it cannot be read whole.
std::optional<DoorFile> loadDoorFile(const QString& path, const QString& codePage, QString* error);
// Atomic save over the file, refused when it no longer holds what was loaded.
// The loaded bytes are compared as they are: a fingerprint of them would cost
// more than the comparison, twice over (at the load and at the save).
vtd::WriteResult saveDoorFile(const DoorFile& file, const QString& codePage);

#pragma once
#include "data/Table.h"

#include <optional>

// The reader row of a data file, from its header and carrier row only (the
// card slots are not read, so this is fast however large the file). Safe on
// any thread: it uses a card table of its own.
struct ReaderRowRead {
    std::optional<RecordValues> row; // nullopt when the file cannot be read
    QString error;
};
ReaderRowRead readReaderRowFromFile(const QString& path, const QString& codePage);

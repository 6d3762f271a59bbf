#pragma once
#include "data/Table.h"

#include <memory>
#include <optional>

struct ReaderRowRead {
    std::optional<RecordValues> row; // nullopt when the file cannot be read
    QString error;
};

// Makes the reader row of a data file from its header and carrier row only:
// the card slots are not read, so this is fast however large the file. It
// uses a card table of its own, so it may run on any thread; one reader
// serves many files.
class CarrierRowReader {
public:
    explicit CarrierRowReader(const QString& codePage);
    ~CarrierRowReader();

    ReaderRowRead read(const QString& path);

private:
    QString m_codePage;
    std::unique_ptr<Table> m_cards;
    std::vector<vtd::Column> m_columns;
};

// One file with a reader of its own.
ReaderRowRead readReaderRowFromFile(const QString& path, const QString& codePage);

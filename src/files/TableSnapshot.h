#pragma once
// The stored rows of a table, kept in memory so that an operation that fails
// halfway can put the table back exactly as it was, whatever happened to the
// file it came from.
#include "data/Table.h"

#include <vector>

class TableSnapshot {
public:
    explicit TableSnapshot(const Table& table);
    // The rows as they were, the same record current, without reactions.
    void restore(Table& table) const;

private:
    std::vector<std::vector<FieldValue>> m_rows;
    int m_recNo = 0;
};

/*
 * Building a snapshot copies every stored row by value; restore clears the table and appends those
 * copies in order.
 */
#include "files/TableSnapshot.h"

#include "data/TableScopes.h"

TableSnapshot::TableSnapshot(const Table& table) : m_recNo(table.recNo())
{
    m_rows.reserve(std::size_t(table.storedRowCount()));
    for (int row = 0; row < table.storedRowCount(); ++row)
        m_rows.push_back(table.storedRow(row));
}

void TableSnapshot::restore(Table& table) const
{
    DisplaySuspension frozen(table);
    RowChangeReactionPause paused(table);
    table.clear();
    for (const auto& row : m_rows)
        table.appendStoredRow(std::vector<FieldValue>(row));
    table.finishBulkAppend();
    // Only a positive record number is moved to; otherwise the position stays where
    // finishBulkAppend left it.
    if (m_recNo > 0)
        table.moveToRecNo(m_recNo);
}

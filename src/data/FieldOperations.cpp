/*
 * Small helpers to set one field of the current row, set a field in every row, and collect a
 * field's values.
 */
#include "data/FieldOperations.h"

bool setFieldValue(Table& table, const QString& field, const FieldValue& value)
{
    // Recorded before edit() so a failed assignment cancels only an edit this call began.
    const bool wasBrowsing = table.state() == Table::State::Browse;
    if (!table.edit())
        return false;
    if (!table.setValue(field, value)) {
        // An edit the caller already had open stays open, with its earlier changes.
        if (wasBrowsing)
            table.cancel();
        return false;
    }
    // The result is that of post, so a refused post reports false.
    return table.post();
}

bool setFieldInAllRows(Table& table, const QString& field, const FieldValue& value)
{
    return table.setFieldInAllRows(table.fieldIndex(field), value);
}

int collectFieldValues(const Table& table, const QString& field, QStringList& list)
{
    const int f = table.fieldIndex(field);
    for (int row = 0; row < table.recordCount(); ++row) {
        const FieldValue v = table.valueAt(row, f);
        // Null values are skipped; the list is appended to, not cleared.
        if (!isNull(v))
            list << toText(v);
    }
    // The count includes entries the list held before the call.
    return int(list.size());
}

/*
 * Lookups go by field name through the table's field list, so handlers can read stored values and
 * write only calculated ones.
 */
#include "data/CalcRecord.h"

#include "data/Table.h"

FieldValue CalcRecord::value(const QString& field) const
{
    const int i = m_table.fieldIndex(field);
    // A calculated field reads as null, never as a value computed earlier in the same pass.
    if (i < 0 || m_table.fields()[std::size_t(i)].calculated)
        return {};
    return m_stored[std::size_t(i)];
}

void CalcRecord::setValue(const QString& field, const FieldValue& value)
{
    const int i = m_table.fieldIndex(field);
    if (i < 0)
        return;
    const FieldDef& def = m_table.fields()[std::size_t(i)];
    if (!def.calculated)
        return;
    // valueForField fits the value to the field's definition.
    valueForField(def, value, m_calculated[std::size_t(i)]);
}

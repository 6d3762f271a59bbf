#pragma once
#include "data/FieldValue.h"

#include <vector>

class Table;

// One row as a calculated-field handler sees it: it reads the stored fields and
// sets the calculated ones. Calculated fields start null for every computation.
class CalcRecord {
public:
    CalcRecord(const Table& table, const std::vector<FieldValue>& stored,
               std::vector<FieldValue>& calculated)
        : m_table(table), m_stored(stored), m_calculated(calculated) {}

    // A stored field's value; null for an unknown or calculated field.
    FieldValue value(const QString& field) const;
    // Sets a calculated field (cut to its size like any assignment); other
    // fields are left alone.
    void setValue(const QString& field, const FieldValue& value);

private:
    const Table& m_table;
    const std::vector<FieldValue>& m_stored;
    std::vector<FieldValue>& m_calculated;
};

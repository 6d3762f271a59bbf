/*
 * Adapts tables to the report's data source interface. TableDataSource exposes the visible rows,
 * optionally limited, and can take header values from the first stored row. TableRowDataSource
 * exposes one chosen visible row as a one-row source.
 */
#include "report/ReportDataSource.h"

namespace report {

namespace {
QStringList namesOf(const Table& table)
{
    QStringList names;
    for (const FieldDef& f : table.fields())
        names << f.name;
    return names;
}
} // namespace

TableDataSource::TableDataSource(QString name, const Table& table, int rowLimit, bool headerFromCarrier)
    : m_name(std::move(name)), m_table(table), m_rowLimit(rowLimit), m_headerFromCarrier(headerFromCarrier)
{
}

int TableDataSource::rowCount() const
{
    const int all = m_table.recordCount();
    // For example, 100 records with a limit of 12 give 12 rows, and a limit of 200 gives 100. A
    // limit of 0 gives no rows.
    return m_rowLimit < 0 ? all : std::min(all, m_rowLimit);
}

QStringList TableDataSource::fieldNames() const
{
    return namesOf(m_table);
}

FieldValue TableDataSource::value(int row, const QString& field) const
{
    // Rows outside the visible range return an empty FieldValue.
    if (row < 0 || row >= rowCount())
        return {};
    return m_table.valueAt(row, m_table.fieldIndex(field));
}

FieldValue TableDataSource::headerValue(const QString& field) const
{
    // With headerFromCarrier, the first stored row is used regardless of sorting. Otherwise the
    // first visible row is used, which is empty when the table has no rows.
    if (m_headerFromCarrier)
        return m_table.storedValue(0, m_table.fieldIndex(field));
    return value(0, field);
}

TableRowDataSource::TableRowDataSource(QString name, const Table& table, int visibleRow)
    : m_name(std::move(name)), m_table(table), m_row(visibleRow)
{
}

QStringList TableRowDataSource::fieldNames() const
{
    return namesOf(m_table);
}

FieldValue TableRowDataSource::value(int row, const QString& field) const
{
    // Only row 0 exists, and it maps to the chosen visible row. An out-of-range chosen row yields
    // empty values.
    if (row != 0 || rowCount() == 0)
        return {};
    return m_table.valueAt(m_row, m_table.fieldIndex(field));
}

} // namespace report

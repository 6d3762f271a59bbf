#pragma once
// What a report reads: named sources of rows of named fields. A template
// refers to a value as "[Source.Field]".
#include "data/Table.h"

#include <QStringList>

namespace report {

class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    virtual QString name() const = 0;
    virtual int rowCount() const = 0;
    virtual bool hasField(const QString& field) const = 0;
    virtual QStringList fieldNames() const = 0;
    virtual FieldValue value(int row, const QString& field) const = 0;
    // What the bands outside the data lines (headers, footers) read.
    virtual FieldValue headerValue(const QString& field) const { return value(0, field); }
};

// The first `rowLimit` visible rows of a table in their current order (all
// of them for a negative limit). With `headerFromCarrier` the headers read the
// first stored row, the card table's carrier row, whatever the order.
class TableDataSource : public ReportDataSource {
public:
    TableDataSource(QString name, const Table& table, int rowLimit = -1, bool headerFromCarrier = false);
    QString name() const override { return m_name; }
    int rowCount() const override;
    bool hasField(const QString& field) const override { return m_table.fieldIndex(field) >= 0; }
    QStringList fieldNames() const override;
    FieldValue value(int row, const QString& field) const override;
    FieldValue headerValue(const QString& field) const override;

private:
    QString m_name;
    const Table& m_table;
    int m_rowLimit;
    bool m_headerFromCarrier;
};

// One row of a table: the selected reader row.
class TableRowDataSource : public ReportDataSource {
public:
    TableRowDataSource(QString name, const Table& table, int visibleRow);
    QString name() const override { return m_name; }
    int rowCount() const override { return m_row >= 0 && m_row < m_table.recordCount() ? 1 : 0; }
    bool hasField(const QString& field) const override { return m_table.fieldIndex(field) >= 0; }
    QStringList fieldNames() const override;
    FieldValue value(int row, const QString& field) const override;

private:
    QString m_name;
    const Table& m_table;
    int m_row;
};

} // namespace report

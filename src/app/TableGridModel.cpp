/*
 * Adapts a core Table to a Qt item model for a grid. Field indexes for the columns are resolved
 * once at construction. The row count is cached in m_rows and refreshed only when the table
 * reports a reset, while single-row changes become dataChanged signals. Detaching drops the count
 * to zero so views show nothing, and reattaching resets and reports the table's current row.
 * Subclasses supply cellStyle for colours, and data answers the display, alignment, foreground and
 * background roles.
 */
#include "app/TableGridModel.h"

#include "data/Table.h"

#include <QFont>

TableGridModel::TableGridModel(Table& table, QList<GridColumn> columns, QObject* parent)
    : GridHeaderModel(std::move(columns), parent), m_table(table)
{
    for (const GridColumn& column : m_columns)
        m_fieldIndex.push_back(m_table.fieldIndex(column.field));
    // m_rows changes only here and in reset, so rows the table gains between resets stay unseen
    // until rowsReset arrives.
    m_rows = m_table.recordCount();
    connect(&m_table, &Table::rowsReset, this, &TableGridModel::reset);
    connect(&m_table, &Table::rowChanged, this, &TableGridModel::refreshRow);
    // Relayed only while attached, so a detached grid does not follow the table's cursor.
    connect(&m_table, &Table::currentRowMoved, this, [this](int row) {
        if (m_attached)
            emit tableCurrentRowMoved(row);
    });
}

QString TableGridModel::fieldAt(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column].field : QString();
}

void TableGridModel::setAttached(bool attached)
{
    if (m_attached == attached)
        return;
    m_attached = attached;
    reset();
    if (m_attached)
        emit tableCurrentRowMoved(m_table.recNo() - 1);
}

void TableGridModel::reset()
{
    // The reset brackets the count change, so views drop their old rows before the new count is
    // read.
    beginResetModel();
    m_rows = m_attached ? m_table.recordCount() : 0;
    endResetModel();
}

void TableGridModel::refreshRow(int row)
{
    if (m_attached && row >= 0 && row < m_rows)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int TableGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant TableGridModel::value(int row, const QString& field) const
{
    const int f = m_table.fieldIndex(field);
    // The table can be ahead of the grid while its display is suspended.
    if (f < 0 || row < 0 || row >= m_rows || row >= m_table.recordCount())
        return {};
    const FieldValue v = m_table.valueAt(row, f);
    if (isNull(v))
        return {};
    if (const auto* b = std::get_if<bool>(&v))
        return *b;
    if (const auto* i = std::get_if<qint32>(&v))
        return *i;
    return toText(v);
}

MainWindowGridStyle::Cell TableGridModel::cell(int row, int column) const
{
    MainWindowGridStyle::Cell c;
    c.field = fieldAt(column);
    // recordNo is one-based, so row 0 is record 1.
    c.recordNo = row + 1;
    c.columnColor = column >= 0 && column < m_columns.size() ? m_columns[column].fontColor : QColor();
    return c;
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // A column whose field the table lacks stays blank.
        return m_fieldIndex[std::size_t(column)] < 0 ? QVariant() : value(index.row(), m_columns[column].field);
    case Qt::TextAlignmentRole: {
        const QVariant v = value(index.row(), m_columns[column].field);
        // Only qint32 values come back as Int and are right-aligned; Boolean and text values are
        // left-aligned.
        const bool number = v.typeId() == QMetaType::Int;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    case Qt::ForegroundRole:
        return cellStyle(index.row(), column).text;
    case Qt::BackgroundRole:
        return cellStyle(index.row(), column).background;
    default:
        return {};
    }
}

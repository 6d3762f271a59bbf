#pragma once
#include "app/MainWindowGridColumns.h"
#include "app/MainWindowGridStyle.h"

#include <QPointer>
#include <vector>

class Table;

// A grid's view of a core table: one row per visible table row, the grid's
// columns by field name. Follows the table's display notifications, so a bulk
// change under a suspended display reaches the grid as one reset. A detached
// model shows no rows and does not read the table (while loading fills it).
class TableGridModel : public GridHeaderModel {
    Q_OBJECT
public:
    TableGridModel(Table& table, QList<GridColumn> columns, QObject* parent = nullptr);

    Table& table() const { return m_table; }
    QString fieldAt(int column) const;

    void setAttached(bool attached);
    bool isAttached() const { return m_attached; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    // The table's current row moved; -1 when none.
    void tableCurrentRowMoved(int row);

protected:
    // How a cell of an unselected row is drawn.
    virtual MainWindowGridStyle::CellStyle cellStyle(int row, int column) const = 0;
    QVariant value(int row, const QString& field) const;
    MainWindowGridStyle::Cell cell(int row, int column) const;

private:
    void reset();
    void refreshRow(int row);

    Table& m_table;
    std::vector<int> m_fieldIndex; // table field per column, -1 when the table has none
    bool m_attached = true;
    int m_rows = 0;
};

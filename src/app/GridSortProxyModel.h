#pragma once
#include "data/SortKeys.h"

#include <QCollator>
#include <QSortFilterProxyModel>

// The sorted face of a grid: sits between the grid and its table model and
// orders the rows by the sort keys the column titles set; the table itself
// keeps its order, so what is saved and the carrier row stay as they are.
// With no key the rows are in table order. Rows equal in every key keep their
// table order. The titles of the key columns carry an arrow (and, when there
// are several keys, the key's number).
class GridSortProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit GridSortProxyModel(QObject* parent = nullptr);

    // A left click on a column title, with the keyboard modifiers held:
    // Shift adds a key, Ctrl removes one (SortKeys).
    void titleClicked(int column, Qt::KeyboardModifiers modifiers);
    const SortKeys& sortKeys() const { return m_keys; }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int compareValues(const QVariant& a, const QVariant& b) const;

    SortKeys m_keys;
    QCollator m_collator;
};

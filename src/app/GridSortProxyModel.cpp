/*
 * Orders a grid's rows by several sort keys kept in m_keys instead of by the proxy's single sort
 * column. titleClicked updates the keys and makes the proxy sort again. lessThan compares two rows
 * key by key through compareValues. headerData adds the key's direction arrow, and its position
 * when there are several keys, to each key column's title.
 */
#include "app/GridSortProxyModel.h"

GridSortProxyModel::GridSortProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Texts compare as people read them: letter case ignored, digit runs as numbers
    // ("2.5" before "10", "2.0.6" before "2.0.10").
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(true);
}

void GridSortProxyModel::titleClicked(int column, Qt::KeyboardModifiers modifiers)
{
    // Clicks outside the source's columns are ignored; with no source only negative columns are.
    if (column < 0 || (sourceModel() && column >= sourceModel()->columnCount()))
        return;
    const SortKeys::Click kind = modifiers & Qt::ControlModifier ? SortKeys::Click::Ctrl
                                 : modifiers & Qt::ShiftModifier ? SortKeys::Click::Shift
                                                                 : SortKeys::Click::Plain;
    m_keys.click(column, kind);
    if (m_keys.isEmpty()) {
        // A negative column makes the proxy show the rows in source order.
        sort(-1); // table order
    } else {
        // The keys live here, so the proxy's own column and order stay fixed;
        // invalidate() makes it sort again by the changed keys.
        sort(0, Qt::AscendingOrder);
        invalidate();
    }
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant GridSortProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant title = QSortFilterProxyModel::headerData(section, orientation, role);
    // Only horizontal display titles are marked; m_keys.indexOf gives -1 for a column that is not
    // a key.
    const int key = orientation == Qt::Horizontal && role == Qt::DisplayRole ? m_keys.indexOf(section) : -1;
    if (key < 0)
        return title;
    QString text = title.toString() + (m_keys.keys()[key].descending ? QStringLiteral(" \u25BC") : QStringLiteral(" \u25B2"));
    if (m_keys.keys().size() > 1)
        text += QString::number(key + 1);
    return text;
}

int GridSortProxyModel::compareValues(const QVariant& a, const QVariant& b) const
{
    // Empty cells first.
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return int(bNull) - int(aNull);
    if (a.typeId() == QMetaType::Int && b.typeId() == QMetaType::Int)
        return a.toInt() < b.toInt() ? -1 : (a.toInt() > b.toInt() ? 1 : 0);
    if (a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool)
        return int(a.toBool()) - int(b.toBool());
    // Any other pair, mixed types included, compares as collated text.
    return m_collator.compare(a.toString(), b.toString());
}

bool GridSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* source = sourceModel();
    for (const SortKey& key : m_keys.keys()) {
        const int c = compareValues(source->index(left.row(), key.column).data(Qt::DisplayRole),
                                    source->index(right.row(), key.column).data(Qt::DisplayRole));
        if (c != 0)
            return key.descending ? c > 0 : c < 0;
    }
    // Falling back on the source row keeps rows that are equal in every key in table order.
    return left.row() < right.row();
}

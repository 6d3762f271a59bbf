/*
 * Holds the fixed column lists of the two grids, a header-only model built from such a list, and
 * the width fitting. The fitting computes a floor width per column and hands it to a
 * GridColumnFitter child of the grid. The fitter is created once per grid; later calls only tell
 * it that the model changed.
 */
#include "app/MainWindowGridColumns.h"

#include "app/GridColumnFit.h"

#include <QHeaderView>
#include <QTableView>

namespace MainWindowGridColumns {

const QList<GridColumn>& readerColumns()
{
    // Built once on the first call and returned by reference, so every caller sees the same list.
    static const QList<GridColumn> columns = {
        {QStringLiteral("VtdFileN"), QStringLiteral(".vtd FileName"), 122, {}, {}},
        {QStringLiteral("VEKSerial"), QStringLiteral("VEKSerial:"), 52, {}, {}},
        {QStringLiteral("Version_calc"), QStringLiteral("Version:"), 50, {}, {}},
        {QStringLiteral("Status"), QStringLiteral("Status:"), 50, {}, QStringLiteral("OFFLINE")},
        {QStringLiteral("ASAdr"), QStringLiteral("AS adr.:"), 50, {}, {}},
        {QStringLiteral("RelayT_Calc"), QStringLiteral("Rel. time:"), 50, {}, {}},
        {QStringLiteral("REX_calc"), QStringLiteral("REX function:"), 108, {}, {}},
    };
    return columns;
}

const QList<GridColumn>& cardColumns()
{
    static const QList<GridColumn> columns = {
        {QStringLiteral("ID"), QStringLiteral("ID:"), 35, {}, {}},
        {QStringLiteral("CardNoSaved"), QStringLiteral("Card saved:"), 64, {}, {}},
        {QStringLiteral("CardNoRead"), QStringLiteral("Card read:"), 64, QColor(Qt::darkGreen), {}},
        {QStringLiteral("CardHolder"), QStringLiteral("Person:"), 140, {}, {}},
        {QStringLiteral("FuncR_str"), QStringLiteral("R:"), 25, {}, {}},
        {QStringLiteral("FuncVEK_str"), QStringLiteral("Card function:"), 142, {}, {}},
    };
    return columns;
}

void applyWidths(QTableView& grid, const QList<GridColumn>& columns)
{
    // No column gets narrower than its title, nor than a value that must be
    // read whole; within the grid's width each grows to its values, and the
    // last one takes what is left.
    const QFontMetrics titleMetrics(grid.horizontalHeader()->font());
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics valueMetrics(bold);
    QList<int> floor;
    for (const GridColumn& column : columns) {
        // Adds eight pixels of padding to the text's advance: a title 50 pixels wide gives a floor
        // of 58, or more if the widest value in bold needs it.
        int width = titleMetrics.horizontalAdvance(column.title) + 8;
        if (!column.widest.isEmpty())
            width = qMax(width, valueMetrics.horizontalAdvance(column.widest) + 8);
        floor << width;
    }
    // When the grid already has a fitter, this only asks it to refit for the new model.
    if (auto* fitter = grid.findChild<GridColumnFitter*>(QString(), Qt::FindDirectChildrenOnly)) {
        fitter->modelChanged();
        return;
    }
    new GridColumnFitter(grid, floor);
}

} // namespace MainWindowGridColumns

GridHeaderModel::GridHeaderModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

int GridHeaderModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent);
    // There are no rows at any parent; the grid shows only the headers.
    return 0;
}

int GridHeaderModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridHeaderModel::data(const QModelIndex&, int) const
{
    return {};
}

QVariant GridHeaderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections get Qt's default header data.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

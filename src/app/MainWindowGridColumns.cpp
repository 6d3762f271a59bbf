#include "app/MainWindowGridColumns.h"

#include <QHeaderView>
#include <QTableView>

namespace MainWindowGridColumns {

const QList<GridColumn>& readerColumns()
{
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
    // The listed widths, widened where the grid's face needs more for a title
    // or for a value that must be read whole.
    const QFontMetrics titleMetrics(grid.horizontalHeader()->font());
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics valueMetrics(bold);
    for (int i = 0; i < columns.size(); ++i) {
        int width = qMax(columns[i].width, titleMetrics.horizontalAdvance(columns[i].title) + 8);
        if (!columns[i].widest.isEmpty())
            width = qMax(width, valueMetrics.horizontalAdvance(columns[i].widest) + 8);
        grid.setColumnWidth(i, width);
    }
}

} // namespace MainWindowGridColumns

GridHeaderModel::GridHeaderModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

int GridHeaderModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent);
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
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

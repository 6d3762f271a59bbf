/*
 * Fits a table view's column widths. fitWidths is the pure arithmetic. GridColumnFitter measures
 * titles and values into m_natural and applies fitWidths when the model changes as a whole or the
 * viewport is resized. Whole-model signals remeasure everything through fitNow, while changed
 * values and inserted rows can only raise m_natural through valuesChanged. The fitter is a child
 * of the grid and filters its viewport's events.
 */
#include "app/GridColumnFit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QSet>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace GridColumnFit {

QList<int> fitWidths(const QList<int>& natural, const QList<int>& floor, int stretch, int available)
{
    QList<int> widths = natural;
    // floor.value gives 0 past its end, so a column with no floor entry may shrink to 0.
    for (int c = 0; c < widths.size(); ++c)
        widths[c] = std::max(widths[c], floor.value(c));
    const int wanted = std::accumulate(widths.cbegin(), widths.cend(), 0);
    if (wanted <= available) {
        if (stretch >= 0 && stretch < widths.size())
            widths[stretch] += available - wanted;
        return widths;
    }
    // Too wide: take the excess from what the columns hold above their floors.
    int above = 0;
    for (int c = 0; c < widths.size(); ++c)
        above += widths[c] - floor.value(c);
    // The excess is capped at what the columns hold above their floors, so no floor is broken and
    // the grid scrolls instead.
    const int excess = std::min(wanted - available, above);
    if (above <= 0)
        return widths;
    int taken = 0;
    for (int c = 0; c < widths.size(); ++c) {
        // Each share rounds down, and qint64 keeps the product from overflowing. Example: 30 and
        // 10 above the floors with an excess of 7 give shares 5 and 1; the last pixel is left for
        // the loop below.
        const int share = int(qint64(widths[c] - floor.value(c)) * excess / above);
        widths[c] -= share;
        taken += share;
    }
    // What the rounding left is taken a pixel at a time from the columns that still can give.
    while (taken < excess) {
        // The loop ends because taken < excess <= above means some column is still above its
        // floor.
        for (int c = 0; c < widths.size() && taken < excess; ++c) {
            if (widths[c] > floor.value(c)) {
                --widths[c];
                ++taken;
            }
        }
    }
    return widths;
}

} // namespace GridColumnFit

GridColumnFitter::GridColumnFitter(QTableView& grid, QList<int> floor)
    : QObject(&grid), m_grid(grid), m_floor(std::move(floor))
{
    setObjectName(QStringLiteral("GridColumnFitter"));
    // Resizes are watched on the viewport because its width is the space that is shared out.
    m_grid.viewport()->installEventFilter(this);
    modelChanged();
}

void GridColumnFitter::modelChanged()
{
    QAbstractItemModel* model = m_grid.model();
    if (!model)
        return;
    // Dropping this model's earlier links first means that calling again for the same model does
    // not double its connections.
    disconnect(model, nullptr, this, nullptr);
    connect(model, &QAbstractItemModel::modelReset, this, &GridColumnFitter::fitNow);
    connect(model, &QAbstractItemModel::layoutChanged, this, &GridColumnFitter::fitNow);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &GridColumnFitter::fitNow);
    // Values that change or come in can only widen their columns; a column
    // shrinks back at the next measure of the whole.
    connect(model, &QAbstractItemModel::dataChanged, this, &GridColumnFitter::valuesChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, [this, model](const QModelIndex&, int first, int last) {
        // Inserted rows are measured as one block across every column.
        valuesChanged(model->index(first, 0), model->index(last, model->columnCount() - 1));
    });
    fitNow();
}

int GridColumnFitter::titleWidth(int column) const
{
    const QFontMetrics metrics(m_grid.horizontalHeader()->font());
    // Room for the sort mark beside a key column's title.
    return metrics.horizontalAdvance(m_grid.model()->headerData(column, Qt::Horizontal).toString()) + 12;
}

int GridColumnFitter::valuesWidth(int column, int first, int last) const
{
    const QAbstractItemModel* model = m_grid.model();
    QFont bold = m_grid.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // A set, so repeated values are measured only once.
    QSet<QString> values;
    for (int row = first; row <= last; ++row) {
        const QVariant value = model->data(model->index(row, column), Qt::DisplayRole);
        // A flag is drawn as a check box, which its title is wide enough for.
        if (value.typeId() != QMetaType::Bool)
            values.insert(value.toString());
    }
    int width = 0;
    for (const QString& value : std::as_const(values))
        width = std::max(width, metrics.horizontalAdvance(value) + 10);
    return width;
}

void GridColumnFitter::fitNow()
{
    const QAbstractItemModel* model = m_grid.model();
    if (!model)
        return;
    m_natural.clear();
    for (int c = 0; c < model->columnCount(); ++c)
        m_natural << std::max(titleWidth(c), valuesWidth(c, 0, model->rowCount() - 1));
    apply();
}

void GridColumnFitter::valuesChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    bool wider = false;
    // The bound skips columns that the last full measure did not cover.
    for (int c = topLeft.column(); c <= bottomRight.column() && c < m_natural.size(); ++c) {
        const int width = valuesWidth(c, topLeft.row(), bottomRight.row());
        if (width > m_natural[c]) {
            m_natural[c] = width;
            wider = true;
        }
    }
    if (wider)
        apply();
}

void GridColumnFitter::apply()
{
    if (m_natural.isEmpty())
        return;
    const QList<int> widths =
        GridColumnFit::fitWidths(m_natural, m_floor, int(m_natural.size()) - 1, m_grid.viewport()->width());
    for (int c = 0; c < widths.size(); ++c)
        m_grid.setColumnWidth(c, widths[c]);
}

bool GridColumnFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid.viewport() && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

/*
 * A grid model for the card table that takes its columns from the main window's card column list.
 * The colour of each cell comes from MainWindowGridStyle::cardCell(), given the row's change flag,
 * its saved and read card numbers, whether its slot differs after a read, and whether comparison
 * is on. Both setters do nothing when the value is unchanged. Otherwise they ask views to repaint
 * only the backgrounds.
 */
#include "app/CardGridModel.h"

#include "data/CardTable.h"

namespace {
// An empty cell becomes nullopt rather than 0, so the style can tell a missing card number from
// the number 0.
std::optional<qint64> number(const QVariant& v)
{
    return v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
}
} // namespace

CardGridModel::CardGridModel(Table& cards, QObject* parent)
    : TableGridModel(cards, MainWindowGridColumns::cardColumns(), parent)
{
}

void CardGridModel::setCompareCards(bool on)
{
    if (m_compareCards == on)
        return;
    m_compareCards = on;
    redrawBackgrounds();
}

void CardGridModel::setDifferingSlots(QSet<int> ids)
{
    if (m_differingSlots == ids)
        return;
    m_differingSlots = std::move(ids);
    if (m_compareCards)
        redrawBackgrounds();
}

void CardGridModel::redrawBackgrounds()
{
    // An empty model sends no signal, since index(-1, ...) would not be valid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

MainWindowGridStyle::CardRow CardGridModel::cardRow(int row) const
{
    MainWindowGridStyle::CardRow values;
    values.isCardChanged = value(row, CardField::IsCardChanged).toBool();
    values.cardNoSaved = number(value(row, CardField::CardNoSaved));
    values.cardNoRead = number(value(row, CardField::CardNoRead));
    // The slot is matched by the row's ID column, not by the row's position in the grid.
    values.differsAfterRead = !m_differingSlots.isEmpty() && m_differingSlots.contains(value(row, CardField::ID).toInt());
    return values;
}

MainWindowGridStyle::CellStyle CardGridModel::cellStyle(int row, int column) const
{
    return MainWindowGridStyle::cardCell(cell(row, column), cardRow(row), m_compareCards);
}

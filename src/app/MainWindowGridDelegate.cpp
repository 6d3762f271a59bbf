/*
 * Paints every cell itself. styleFor builds a Cell from the column list and the cell's shown row,
 * fetches the row's values through whichever provider is set, and asks MainWindowGridStyle for
 * colours and weight. paint then fills the background and draws either a check box or elided text.
 * A reader provider takes precedence over the card ones. Providers are called with the table row
 * behind any proxies, while the stripes use the shown row.
 */
#include "app/MainWindowGridDelegate.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QPainter>

namespace {
// The row of the table model behind any sorting proxies: the row values are
// the table's, while the stripes follow the row's place in the grid.
int tableRow(const QModelIndex& index)
{
    QModelIndex source = index;
    // Unwraps one proxy at a time, so a chain of several proxies is followed to the table.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model()))
        source = proxy->mapToSource(source);
    return source.row();
}
} // namespace

MainWindowGridDelegate::MainWindowGridDelegate(QList<GridColumn> columns, QObject* parent)
    : QStyledItemDelegate(parent), m_columns(std::move(columns))
{
}

void MainWindowGridDelegate::setCardRows(std::function<MainWindowGridStyle::CardRow(int)> rows,
                                         std::function<bool()> compareCards)
{
    m_cardRows = std::move(rows);
    m_compareCards = std::move(compareCards);
}

void MainWindowGridDelegate::setReaderRows(std::function<MainWindowGridStyle::ReaderRow(int)> rows)
{
    m_readerRows = std::move(rows);
}

MainWindowGridStyle::CellStyle MainWindowGridDelegate::styleFor(const QModelIndex& index, bool selected) const
{
    MainWindowGridStyle::Cell cell;
    if (index.column() >= 0 && index.column() < m_columns.size()) {
        cell.field = m_columns[index.column()].field;
        cell.columnColor = m_columns[index.column()].fontColor;
    }
    // Shown row 0 is record 1, so the first row on screen is white and the second cream, however
    // the grid is sorted.
    cell.recordNo = index.row() + 1;
    cell.selected = selected;
    const int row = tableRow(index);
    // When a reader provider is set it decides. Otherwise the card rules apply, with an empty
    // CardRow if no card provider is set, and no comparison if no compare function is given.
    if (m_readerRows)
        return MainWindowGridStyle::readerCell(cell, m_readerRows(row));
    const bool compare = m_compareCards && m_compareCards();
    return MainWindowGridStyle::cardCell(cell, m_cardRows ? m_cardRows(row) : MainWindowGridStyle::CardRow{},
                                         compare);
}

void MainWindowGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const MainWindowGridStyle::CellStyle style = styleFor(index, option.state & QStyle::State_Selected);
    // save and restore keep the font and pen set below from carrying over into the next cell's
    // painting.
    painter->save();
    painter->fillRect(option.rect, style.background);

    const QVariant value = index.data(Qt::DisplayRole);
    const bool checkColumn = index.column() < m_columns.size()
                             && m_columns[index.column()].field == QLatin1String("FuncR_str");
    if (checkColumn) {
        // A Boolean drawn as a check box; an empty field stays empty.
        if (value.isValid() && !value.isNull() && !value.toString().isEmpty()) {
            QStyleOptionButton box;
            const QStyle* s = option.widget ? option.widget->style() : QApplication::style();
            const QSize indicator(s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option.widget),
                                  s->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, option.widget));
            box.rect = QRect(QPoint(), indicator);
            box.rect.moveCenter(option.rect.center());
            box.state = QStyle::State_Enabled | (value.toBool() ? QStyle::State_On : QStyle::State_Off);
            s->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
        }
    } else {
        QFont font = option.font;
        font.setBold(style.bold);
        painter->setFont(font);
        painter->setPen(style.text);
        const QVariant align = index.data(Qt::TextAlignmentRole);
        // When the model gives no alignment, text is left-aligned and vertically centred.
        const int flags = align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
        // Three pixels inset on each side; the text is then cut to the remaining width with a
        // trailing ellipsis.
        const QRect textRect = option.rect.adjusted(3, 0, -3, 0);
        painter->drawText(textRect, flags,
                          QFontMetrics(font).elidedText(value.toString(), Qt::ElideRight, textRect.width()));
    }
    painter->restore();
}

#pragma once
#include "app/MainWindowGridColumns.h"
#include "app/MainWindowGridStyle.h"

#include <QStyledItemDelegate>
#include <functional>

// Draws the cells of a main-window grid by the grid style rules. The row
// values the rules need come from providers that the table binding sets;
// without them rows are drawn plain (selected / alternating only).
class MainWindowGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    MainWindowGridDelegate(QList<GridColumn> columns, QObject* parent = nullptr);

    // Card grid: the row values by row number, and whether "Compare cards" is ticked.
    void setCardRows(std::function<MainWindowGridStyle::CardRow(int row)> rows,
                     std::function<bool()> compareCards);
    // Reader grid: the row values by row number.
    void setReaderRows(std::function<MainWindowGridStyle::ReaderRow(int row)> rows);

    // The style the cell at `index` gets.
    MainWindowGridStyle::CellStyle styleFor(const QModelIndex& index, bool selected) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QList<GridColumn> m_columns;
    std::function<MainWindowGridStyle::CardRow(int)> m_cardRows;
    std::function<bool()> m_compareCards;
    std::function<MainWindowGridStyle::ReaderRow(int)> m_readerRows;
};

#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

class QTableView;

// The columns of the two grids of the main window: table field, centred title,
// width in pixels, and the column's own text colour where it has one.
struct GridColumn {
    QString field;
    QString title;
    int width = 0;
    QColor fontColor; // invalid: the grid's normal text colour
    QString widest;   // the widest value the column shows; empty: the width is not widened for values
};

namespace MainWindowGridColumns {
// `CRDBGrid2`, over the reader table.
const QList<GridColumn>& readerColumns();
// `CRDBGrid1`, over the card table.
const QList<GridColumn>& cardColumns();

// Fits the columns to the grid's current model, matching columns by
// position: a column is never narrower than its title nor its widest listed
// value in bold (as the selected row draws it); within the grid's width it
// grows to its values, and the last column takes the width left over. The
// listed widths are the design's; the fitted ones replace them. Call again
// after the grid gets its data model.
void applyWidths(QTableView& grid, const QList<GridColumn>& columns);
} // namespace MainWindowGridColumns

// A model with the columns' centred titles and no rows: what a grid shows
// until the table behind it is bound, and the base of the table models.
class GridHeaderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridHeaderModel(QList<GridColumn> columns, QObject* parent = nullptr);

    const QList<GridColumn>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    const QList<GridColumn> m_columns;
};

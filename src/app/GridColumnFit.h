#pragma once
#include <QList>
#include <QObject>
#include <QModelIndex>

class QTableView;

// Column widths of a grid fitted to its contents and to the width of the grid.
namespace GridColumnFit {

// Widths for a grid `available` pixels wide. Each column wants `natural`
// (what its title and its widest value need). Where the columns want less
// than there is, `stretch` takes the rest; where they want more, the columns
// wider than their `floor` give way in proportion to what they have above it,
// and none goes below its floor (the grid scrolls then).
QList<int> fitWidths(const QList<int>& natural, const QList<int>& floor, int stretch, int available);

} // namespace GridColumnFit

// Keeps a grid's columns fitted: the titles and all values are measured when
// the grid gets new rows as a whole (reset, new order, new titles), changed or
// added values widen their columns where they need it, and the widths are
// shared out again whenever the grid's visible width changes. `floor` holds
// the smallest width of each column; the last column takes the width left over.
class GridColumnFitter : public QObject {
    Q_OBJECT
public:
    GridColumnFitter(QTableView& grid, QList<int> floor);

    // The grid shows another model: follow its changes from now on.
    void modelChanged();
    // Measures the titles and values and fits the columns now.
    void fitNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int titleWidth(int column) const;
    // What the values of rows `first`..`last` of `column` need, bold as the selected row draws them.
    int valuesWidth(int column, int first, int last) const;
    void valuesChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void apply();

    QTableView& m_grid;
    QList<int> m_floor;
    QList<int> m_natural;
};

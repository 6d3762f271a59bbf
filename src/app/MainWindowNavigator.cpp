/*
 * A row of four tool buttons that move a table view's current row to the first, prior, next or
 * last row, enabling only the moves that lead somewhere. attach connects to the grid's model and
 * selection model, so inserted or removed rows, a reset, a layout change or a new current row all
 * recompute the buttons through refresh. Every move goes through moveTo, which ignores a row out
 * of range. The grid is held by a QPointer, so a destroyed grid reads as no grid.
 */
#include "app/MainWindowNavigator.h"

#include "app/MainWindowIcons.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

namespace {
QToolButton* navButton(QWidget* parent, const char* name, MainWindowIcons::Navigate which,
                       const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(MainWindowIcons::navigate(which));
    button->setToolTip(tip);
    // An icon alone gives a screen reader nothing to say.
    button->setAccessibleName(tip);
    button->setAutoRaise(false);
    button->setFixedSize(24, 22);
    return button;
}
} // namespace

MainWindowNavigator::MainWindowNavigator(QWidget* parent) : QWidget(parent)
{
    using MainWindowIcons::Navigate;
    m_first = navButton(this, "First", Navigate::First, QStringLiteral("First record"));
    m_prior = navButton(this, "Prior", Navigate::Prior, QStringLiteral("Prior record"));
    m_next = navButton(this, "Next", Navigate::Next, QStringLiteral("Next record"));
    m_last = navButton(this, "Last", Navigate::Last, QStringLiteral("Last record"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QToolButton* b : {m_first, m_prior, m_next, m_last})
        row->addWidget(b);

    connect(m_first, &QToolButton::clicked, this, &MainWindowNavigator::first);
    connect(m_prior, &QToolButton::clicked, this, &MainWindowNavigator::prior);
    connect(m_next, &QToolButton::clicked, this, &MainWindowNavigator::next);
    connect(m_last, &QToolButton::clicked, this, &MainWindowNavigator::last);
    // No grid is attached yet, so all four buttons start disabled.
    refresh();
}

void MainWindowNavigator::attach(QTableView* grid)
{
    // The connections to the previous grid are dropped first, so after a second attach the old
    // model no longer drives refresh.
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_grid = grid;
    if (grid && grid->model()) {
        QAbstractItemModel* model = grid->model();
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            m_connections << connect(model, signal, this, &MainWindowNavigator::refresh);
        m_connections << connect(model, &QAbstractItemModel::modelReset, this, &MainWindowNavigator::refresh);
        m_connections << connect(model, &QAbstractItemModel::layoutChanged, this, &MainWindowNavigator::refresh);
        // Without a selection model, only changes to the model refresh the buttons.
        if (grid->selectionModel())
            m_connections << connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                                     &MainWindowNavigator::refresh);
    }
    refresh();
}

int MainWindowNavigator::rowCount() const
{
    return (m_grid && m_grid->model()) ? m_grid->model()->rowCount() : 0;
}

int MainWindowNavigator::currentRow() const
{
    // With no current index the row is -1.
    return m_grid ? m_grid->currentIndex().row() : -1;
}

void MainWindowNavigator::moveTo(int row)
{
    // Prior on row 0 (target -1) and next on the last row fall outside the range and do nothing.
    if (!m_grid || row < 0 || row >= rowCount())
        return;
    // Keeps the current column. With no current index the column is -1, so column 0 is used.
    const int column = qMax(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(m_grid->model()->index(row, column));
    refresh();
}

void MainWindowNavigator::first()
{
    moveTo(0);
}

void MainWindowNavigator::prior()
{
    // With no current row, prior targets -2 and does nothing, while next targets row 0.
    moveTo(currentRow() - 1);
}

void MainWindowNavigator::next()
{
    moveTo(currentRow() + 1);
}

void MainWindowNavigator::last()
{
    moveTo(rowCount() - 1);
}

void MainWindowNavigator::refresh()
{
    const int rows = rowCount();
    const int row = currentRow();
    // With 5 rows and row 4 current, First and Prior are enabled and Next and Last are not. With
    // no current row (-1), First, Next and Last are enabled and Prior is not.
    m_first->setEnabled(rows > 0 && row != 0);
    m_prior->setEnabled(rows > 0 && row > 0);
    m_next->setEnabled(rows > 0 && row < rows - 1);
    m_last->setEnabled(rows > 0 && row != rows - 1);
}

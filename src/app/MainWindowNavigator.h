#pragma once
#include <QPointer>
#include <QWidget>

class QTableView;
class QToolButton;

// A record navigator (first / prior / next / last) over the rows of a grid:
// it moves the grid's current row, and greys out the moves that have nowhere
// to go.
class MainWindowNavigator : public QWidget {
    Q_OBJECT
public:
    explicit MainWindowNavigator(QWidget* parent = nullptr);

    // Follows `grid` and its current model; call again after the grid gets
    // another model.
    void attach(QTableView* grid);

public slots:
    void first();
    void prior();
    void next();
    void last();
    void refresh();

private:
    int rowCount() const;
    int currentRow() const;
    void moveTo(int row);

    QPointer<QTableView> m_grid;
    QToolButton* m_first;
    QToolButton* m_prior;
    QToolButton* m_next;
    QToolButton* m_last;
    QList<QMetaObject::Connection> m_connections;
};

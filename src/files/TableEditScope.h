#pragma once
// A bulk change of the card table: the display is held, the row-change
// reaction paused and the filter off, so every stored row can be reached;
// afterwards the filter is as it was and the row that was current is current
// again when it is still shown.
#include "data/TableScopes.h"

class TableEditScope {
public:
    explicit TableEditScope(Table& table)
        : m_table(table), m_frozen(table), m_paused(table), m_wasFiltered(table.isFiltered()),
          m_current(table.bookmark())
    {
        if (m_wasFiltered)
            m_table.setFiltered(false);
    }
    ~TableEditScope()
    {
        if (m_table.state() != Table::State::Browse)
            m_table.post();
        if (m_wasFiltered)
            m_table.setFiltered(true);
        m_table.gotoBookmark(m_current);
    }
    TableEditScope(const TableEditScope&) = delete;
    TableEditScope& operator=(const TableEditScope&) = delete;

private:
    Table& m_table;
    DisplaySuspension m_frozen;
    RowChangeReactionPause m_paused;
    bool m_wasFiltered;
    Bookmark m_current;
};

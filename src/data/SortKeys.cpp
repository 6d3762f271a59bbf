/*
 * Keeps the sort keys that column-title clicks edit: indexOf finds a column's key by linear
 * search, and click uses it to reverse, replace, append or remove keys.
 */
#include "data/SortKeys.h"

int SortKeys::indexOf(int column) const
{
    for (int i = 0; i < m_keys.size(); ++i)
        if (m_keys[i].column == column)
            return i;
    return -1;
}

void SortKeys::click(int column, Click kind)
{
    const int at = indexOf(column);
    switch (kind) {
    case Click::Plain:
        // The column the grid is sorted by reverses; any other becomes the only key.
        if (at >= 0 && m_keys.size() == 1)
            m_keys[0].descending = !m_keys[0].descending;
        else
            m_keys = {SortKey{column, false}};
        break;
    case Click::Shift:
        // The key keeps its position, so its priority among the keys is unchanged.
        if (at >= 0)
            m_keys[at].descending = !m_keys[at].descending;
        else
            m_keys.append(SortKey{column, false});
        break;
    case Click::Ctrl:
        // A Ctrl click on a column that is not a key changes nothing.
        if (at >= 0)
            m_keys.removeAt(at);
        break;
    }
}

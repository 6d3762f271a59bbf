#pragma once
// The sort of a grid by its column titles, as a list of keys: a click on a
// title sorts by that column alone (ascending, or reversed when it is the
// only key already); with Shift the column is added as a further key (or its
// direction reversed) and the other keys stay; with Ctrl a column that is a
// key is removed. Columns are numbered as the grid numbers them.
#include <QList>

struct SortKey {
    int column = 0;
    bool descending = false;
    bool operator==(const SortKey&) const = default;
};

class SortKeys {
public:
    enum class Click { Plain, Shift, Ctrl };

    void click(int column, Click kind);
    void clear() { m_keys.clear(); }

    const QList<SortKey>& keys() const { return m_keys; }
    bool isEmpty() const { return m_keys.isEmpty(); }
    // Position of the column among the keys (0 for the first key); -1 when it is none.
    int indexOf(int column) const;

private:
    QList<SortKey> m_keys;
};

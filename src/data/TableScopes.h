#pragma once
// Scoped forms of two steps that bulk changes pair up: suspending a table's
// display, and removing its row-change reaction and setting it again.
#include "data/Table.h"

class DisplaySuspension {
public:
    explicit DisplaySuspension(Table& table) : m_table(table) { m_table.suspendDisplay(); }
    ~DisplaySuspension() { m_table.resumeDisplay(); }
    DisplaySuspension(const DisplaySuspension&) = delete;
    DisplaySuspension& operator=(const DisplaySuspension&) = delete;

private:
    Table& m_table;
};

class RowChangeReactionPause {
public:
    explicit RowChangeReactionPause(Table& table) : m_table(table), m_saved(table.rowChangeReaction())
    {
        m_table.setRowChangeReaction({});
    }
    ~RowChangeReactionPause() { m_table.setRowChangeReaction(std::move(m_saved)); }
    RowChangeReactionPause(const RowChangeReactionPause&) = delete;
    RowChangeReactionPause& operator=(const RowChangeReactionPause&) = delete;

private:
    Table& m_table;
    Table::Reaction m_saved;
};

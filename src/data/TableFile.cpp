#include "data/TableFile.h"

#include "data/TableScopes.h"

#include <QFile>

namespace {
std::vector<vtd::Column> columnsOf(const Table& table)
{
    std::vector<vtd::Column> columns;
    for (const FieldDef& field : table.fields())
        columns.push_back(toVtdColumn(field));
    return columns;
}
} // namespace

vtd::WriteResult saveTable(Table& table, const QString& path, const QString& codePage)
{
    if (table.state() != Table::State::Browse)
        table.post();
    DisplaySuspension suspended(table);
    return vtd::saveFile(path, columnsOf(table), table.storedRowCount(),
                         [&table](qint64 row) -> const vtd::Row& { return table.storedRow(int(row)); },
                         codePage);
}

vtd::ReadResult loadTable(Table& table, const QString& path, const QString& codePage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        vtd::ReadResult result;
        result.error = file.errorString();
        return result;
    }
    DisplaySuspension suspended(table);
    table.cancel();
    table.clear();
    vtd::ReadOptions options;
    options.codePage = codePage;
    vtd::ReadResult result = vtd::read(
        file, columnsOf(table), [&table](vtd::Row&& row) { table.appendStoredRow(std::move(row)); },
        options);
    table.finishBulkAppend();
    table.first();
    return result;
}

vtd::WriteResult SaveTableKeepRow(Table& table, const QString& path, const QString& codePage)
{
    // Saving never moves the current row, so there is nothing to go back to.
    return saveTable(table, path, codePage);
}

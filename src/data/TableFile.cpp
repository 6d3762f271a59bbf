#include "data/TableFile.h"

#include "common/FileErrorText.h"
#include "data/TableScopes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <utility>

namespace {
std::vector<vtd::Column> columnsOf(const Table& table)
{
    std::vector<vtd::Column> columns;
    for (const FieldDef& field : table.fields())
        columns.push_back(toVtdColumn(field));
    return columns;
}

// What each table last loaded from or saved to each file: the content a save
// of that table may replace. A table forgets its files when it is destroyed.
std::map<std::pair<const Table*, QString>, QByteArray>& knownContent()
{
    static std::map<std::pair<const Table*, QString>, QByteArray> known;
    return known;
}

std::pair<const Table*, QString> contentKey(const Table& table, const QString& path)
{
    return {&table, QDir::cleanPath(QFileInfo(path).absoluteFilePath())};
}

void rememberContent(const Table& table, const QString& path, const QByteArray& digest)
{
    auto& known = knownContent();
    const bool first = std::none_of(known.begin(), known.end(),
                                    [&table](const auto& entry) { return entry.first.first == &table; });
    known[contentKey(table, path)] = digest;
    if (first)
        QObject::connect(&table, &QObject::destroyed, [t = &table] {
            std::erase_if(knownContent(), [t](const auto& entry) { return entry.first.first == t; });
        });
}
} // namespace

vtd::WriteResult saveTable(Table& table, const QString& path, const QString& codePage,
                           const std::function<void(const QString&)>& waiting)
{
    if (table.state() != Table::State::Browse)
        table.post();
    DisplaySuspension suspended(table);
    vtd::SaveGuard guard;
    guard.waiting = waiting;
    if (const auto known = knownContent().find(contentKey(table, path)); known != knownContent().end())
        guard.replaces = known->second;
    vtd::WriteResult result =
        vtd::saveFile(path, columnsOf(table), table.storedRowCount(),
                      [&table](qint64 row) -> const vtd::Row& { return table.storedRow(int(row)); }, codePage,
                      guard);
    if (result.ok)
        rememberContent(table, path, result.digest);
    return result;
}

vtd::ReadResult loadTable(Table& table, const QString& path, const QString& codePage)
{
    // A FIFO would block the program and a device would be read without end.
    if (const QString problem = inputFileProblem(path); QFileInfo::exists(path) && !problem.isEmpty()) {
        vtd::ReadResult result;
        result.error = problem;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        vtd::ReadResult result;
        result.error = file.errorString();
        return result;
    }
    // Read whole, so the digest is of exactly the bytes the table was filled from.
    QByteArray bytes = file.readAll();
    file.close();
    rememberContent(table, path, vtd::contentDigest(bytes));
    QBuffer image(&bytes);
    image.open(QIODevice::ReadOnly);
    DisplaySuspension suspended(table);
    table.cancel();
    table.clear();
    vtd::ReadOptions options;
    options.codePage = codePage;
    vtd::ReadResult result = vtd::read(
        image, columnsOf(table), [&table](vtd::Row&& row) { table.appendStoredRow(std::move(row)); },
        options);
    table.finishBulkAppend();
    table.first();
    return result;
}

vtd::WriteResult saveTableKeepRow(Table& table, const QString& path, const QString& codePage,
                                  const std::function<void(const QString&)>& waiting)
{
    // Saving never moves the current row, so there is nothing to go back to.
    return saveTable(table, path, codePage, waiting);
}

#include "files/ReaderRowFromFile.h"

#include "data/CardTable.h"
#include "data/ReaderTable.h"

#include <QFileInfo>

ReaderRowRead readReaderRowFromFile(const QString& path, const QString& codePage)
{
    const auto cards = makeCardTable();
    std::vector<vtd::Column> columns;
    for (const FieldDef& field : cards->fields())
        columns.push_back(toVtdColumn(field));
    vtd::ReadOptions options;
    options.codePage = codePage;
    options.maxRows = 1;
    const vtd::ReadResult read = vtd::loadFile(
        path, columns, [&](vtd::Row&& row) { cards->appendStoredRow(std::move(row)); }, options);
    cards->finishBulkAppend();
    if (!read.ok)
        return {std::nullopt, read.error};
    return {ReaderRowFromCarrier(*cards, QFileInfo(path).fileName()), {}};
}

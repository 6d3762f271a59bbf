// libFuzzer target: a data file read into the card table's columns. A file
// with columns that is read to its end must give as many rows as it declares
// (an image without columns has no bytes per row, so none are handed over),
// and what is read must write and read back unchanged.
#include "FuzzTable.h"
#include "vtd/VtdFormat.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    std::vector<vtd::Column> columns;
    for (const FieldDef& field : cardTableFields())
        columns.push_back(toVtdColumn(field));
    std::vector<vtd::Row> rows;
    const vtd::ReadResult read = vtd::read(in, columns, [&](vtd::Row&& row) { rows.push_back(std::move(row)); });
    fuzzCheck(qint64(rows.size()) == read.rowsRead, QStringLiteral("rows handed over %1 of %2").arg(rows.size()).arg(read.rowsRead));
    if (!read.ok)
        return 0;
    fuzzCheck(read.fileColumns.empty() || read.rowsRead == read.declaredRows, QStringLiteral("declared %1, read %2").arg(read.declaredRows).arg(read.rowsRead));

    QByteArray image;
    QBuffer out(&image);
    out.open(QIODevice::WriteOnly);
    const vtd::WriteResult written =
        vtd::write(out, columns, qint64(rows.size()), [&](qint64 i) -> const vtd::Row& { return rows[std::size_t(i)]; });
    if (!written.ok)
        return 0; // e.g. a text the code page cannot hold again
    out.close();
    QBuffer again(&image);
    again.open(QIODevice::ReadOnly);
    std::vector<vtd::Row> reread;
    const vtd::ReadResult second = vtd::read(again, columns, [&](vtd::Row&& row) { reread.push_back(std::move(row)); });
    fuzzCheck(second.ok && reread == rows, QStringLiteral("the written image reads back differently"));
    return 0;
}

#include "files/ReaderRowFromFile.h"

#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "files/DataFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// A card table of the carrier fields only: the other columns of the file are
// skipped while reading, and the reader row needs nothing else.
std::unique_ptr<Table> makeCarrierTable()
{
    const QStringList carrier = carrierFieldNames();
    std::vector<FieldDef> fields;
    for (const FieldDef& field : cardTableFields()) {
        if (carrier.contains(field.name))
            fields.push_back(field);
    }
    return std::make_unique<Table>(std::move(fields));
}
} // namespace

CarrierRowReader::CarrierRowReader(const QString& codePage) : m_codePage(codePage), m_cards(makeCarrierTable())
{
    for (const FieldDef& field : m_cards->fields())
        m_columns.push_back(toVtdColumn(field));
}

CarrierRowReader::~CarrierRowReader() = default;

ReaderRowRead CarrierRowReader::read(const QString& path)
{
    // Checked before anything is opened: opening a FIFO would block.
    if (const QString problem = readerFileProblem(QFileInfo(path)); !problem.isEmpty())
        return {std::nullopt, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), problem)};
    // Unbuffered: the few bytes wanted come in one read, not a buffer's worth.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {std::nullopt, QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), file.errorString())};
    vtd::ReadOptions options;
    options.codePage = m_codePage;
    options.maxRows = 1;
    m_cards->clear();
    const vtd::ReadResult read =
        vtd::read(file, m_columns, [this](vtd::Row&& row) { m_cards->appendStoredRow(std::move(row)); }, options);
    m_cards->finishBulkAppend();
    if (!read.ok)
        return {std::nullopt, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), read.error)};
    return {readerRowFromCarrier(*m_cards, QFileInfo(path).fileName()), {}};
}

ReaderRowRead readReaderRowFromFile(const QString& path, const QString& codePage)
{
    return CarrierRowReader(codePage).read(path);
}

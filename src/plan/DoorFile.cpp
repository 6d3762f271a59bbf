/*
 * Reads and writes a door's reader data file in the card table's column layout. doorFileColumns
 * builds the column list and the positions of the plan's fields once. readerFileNames lists the
 * candidate files, and readerSerialOf reads only the first row to get its serial. loadDoorFile
 * keeps both the raw bytes and the rows parsed from them. saveDoorFile, under a writer lock,
 * compares the bytes now on disk with those kept bytes before it saves, so a file changed since
 * loading is not overwritten.
 */
#include "plan/DoorFile.h"

#include "common/FileErrorText.h"
#include "data/CardTable.h"
#include "files/DataFileName.h"
#include "vtd/WriterLock.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {
DoorFileColumns makeColumns()
{
    DoorFileColumns c;
    const std::vector<FieldDef> fields = cardTableFields();
    // Linear search by field name; a name the card table lacks gives -1.
    const auto indexOf = [&fields](const char* name) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == QLatin1String(name))
                return int(i);
        return -1;
    };
    for (const FieldDef& field : fields)
        c.columns.push_back(toVtdColumn(field));
    c.id = indexOf(CardField::ID);
    c.cardNoSaved = indexOf(CardField::CardNoSaved);
    c.cardHolder = indexOf(CardField::CardHolder);
    c.funcVek = indexOf(CardField::FuncVEK);
    c.isCardChanged = indexOf(CardField::IsCardChanged);
    c.vekSerial = indexOf(CardField::VEKSerial);
    return c;
}

std::optional<QByteArray> readWhole(const QString& path, QString* error)
{
    if (const QString problem = inputFileProblem(path); !problem.isEmpty()) {
        *error = problem;
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}
} // namespace

const DoorFileColumns& doorFileColumns()
{
    // Built on the first call and shared after it; a function-local static is initialised once
    // even with several threads.
    static const DoorFileColumns columns = makeColumns();
    return columns;
}

QStringList readerFileNames(const QString& folder)
{
    QStringList names;
    // QDir::Name sorts the names, so doors are read in file-name order.
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.vtd")}, QDir::Files, QDir::Name))
        if (isReaderFileName(name))
            names << name;
    return names;
}

std::optional<qint64> readerSerialOf(const QString& path, const QString& codePage, QString* error)
{
    vtd::ReadOptions options;
    options.codePage = codePage;
    // Only the carrier row is needed for the serial, so reading stops after it.
    options.maxRows = 1;
    qint64 serial = 0;
    const int field = doorFileColumns().vekSerial;
    const vtd::ReadResult read = vtd::loadFile(
        path, doorFileColumns().columns,
        [&serial, field](vtd::Row&& row) {
            if (const auto* value = std::get_if<qint32>(&row[std::size_t(field)]))
                serial = *value;
        },
        options);
    // A read that fails after delivering that first row still counts, because the serial comes
    // from it alone. A null or non-integer serial field leaves 0.
    if (!read.ok && read.rowsRead == 0) {
        *error = read.error;
        return std::nullopt;
    }
    return serial;
}

std::optional<DoorFile> loadDoorFile(const QString& path, const QString& codePage, QString* error)
{
    // The file is read whole and then parsed from memory, so `image` is exactly the bytes the rows
    // came from, and the save can compare against it.
    auto bytes = readWhole(path, error);
    if (!bytes)
        return std::nullopt;
    DoorFile file{path, {}, *bytes};
    // The buffer reads `file.image` in place, and it is used only until the read below returns.
    QBuffer image(&file.image);
    image.open(QIODevice::ReadOnly);
    vtd::ReadOptions options;
    options.codePage = codePage;
    const vtd::ReadResult read = vtd::read(
        image, doorFileColumns().columns, [&file](vtd::Row&& row) { file.rows.push_back(std::move(row)); }, options);
    // Unlike readerSerialOf, any read fault drops the whole file, so rows from a half-read file
    // are never compiled.
    if (!read.ok) {
        *error = read.error;
        return std::nullopt;
    }
    return file;
}

vtd::WriteResult saveDoorFile(const DoorFile& file, const QString& codePage)
{
    const auto cannotSave = [&file](const QString& why) {
        return vtd::WriteResult{false, QStringLiteral("Cannot save %1: %2").arg(QDir::toNativeSeparators(file.path), why), {}};
    };
    // Checked before the file is read: reading a FIFO would block.
    if (const QString problem = saveTargetProblem(file.path); !problem.isEmpty())
        return cannotSave(problem);
    // The lock is held from the check to the rename, so no writer that takes
    // it can slip in between; the save below takes it again, which this
    // process is granted at once.
    vtd::WriterLock lock(file.path);
    if (!lock.acquire())
        return cannotSave(lock.error());
    // An empty image skips the comparison; the save then replaces whatever the file holds.
    if (!file.image.isEmpty()) {
        QFile current(file.path);
        // A file that cannot be opened for reading is not compared, and the save goes ahead.
        if (current.open(QIODevice::ReadOnly) && current.readAll() != file.image)
            return {false, vtd::changedByAnotherProgram(file.path), {}};
    }
    return vtd::saveFile(
        file.path, doorFileColumns().columns, qint64(file.rows.size()),
        [&file](qint64 row) -> const vtd::Row& { return file.rows[std::size_t(row)]; }, codePage);
}

/*
 * Finds reader files that share one serial number and builds the message that refuses bus work on
 * that reader. filesOfSerial collects the files from the stored reader rows, and sameSerialRefusal
 * turns that list into a message only when it holds two or more files.
 */
#include "data/SameSerialFiles.h"

#include "data/ReaderTable.h"

QStringList filesOfSerial(const Table& readers, qint64 serial)
{
    const int serialField = readers.fieldIndex(ReaderField::VEKSerial);
    const int fileField = readers.fieldIndex(ReaderField::VtdFileN);
    QStringList files;
    // The loop walks the stored rows, not the rows the filter shows.
    for (int row = 0; row < readers.storedRowCount(); ++row) {
        const FieldValue v = readers.storedValue(row, serialField);
        // A null serial is skipped, so it does not match serial 0.
        if (!isNull(v) && toInt(v) == serial)
            files << toText(readers.storedValue(row, fileField));
    }
    return files;
}

QString sameSerialRefusal(qint64 serial, const QStringList& files)
{
    if (files.size() < 2)
        return QString();
    // For serial 7 with a.vtd and b.vtd this gives "Reader 7 has 2 data files (a.vtd, b.vtd): …".
    return QStringLiteral("Reader %1 has %2 data files (%3): nothing goes to or from it until only one is left")
        .arg(serial)
        .arg(files.size())
        .arg(files.join(QStringLiteral(", ")));
}

QString sameSerialRefusal(const Table& readers, qint64 serial)
{
    return sameSerialRefusal(serial, filesOfSerial(readers, serial));
}

/*
 * Table model for the reader grid, with the reader columns over a reader table. It colours cells
 * from each row's Status and ChangeParam values. It also marks a reader whose serial is shared by
 * other files, using filesOfSerial() and sameSerialRefusal().
 */
#include "app/ReaderGridModel.h"

#include "data/ReaderTable.h"
#include "data/SameSerialFiles.h"

ReaderGridModel::ReaderGridModel(Table& readers, QObject* parent)
    : TableGridModel(readers, MainWindowGridColumns::readerColumns(), parent)
{
}

MainWindowGridStyle::ReaderRow ReaderGridModel::readerRow(int row) const
{
    MainWindowGridStyle::ReaderRow values;
    values.status = value(row, ReaderField::Status).toString();
    values.changeParam = value(row, ReaderField::ChangeParam).toBool();
    return values;
}

MainWindowGridStyle::CellStyle ReaderGridModel::cellStyle(int row, int column) const
{
    return MainWindowGridStyle::readerCell(cell(row, column), readerRow(row));
}

// Only the Status column's display and tool-tip roles change, and only when the row has a serial
// and at least two files carry it. Otherwise the base model's value passes through. Example:
// status "OFFLINE" with 3 files shows "OFFLINE, 3 files", and an empty status shows "3 files". The
// files are looked up again on every call.
QVariant ReaderGridModel::data(const QModelIndex& index, int role) const
{
    const QVariant shown = TableGridModel::data(index, role);
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || fieldAt(index.column()) != QLatin1String(ReaderField::Status))
        return shown;
    const QVariant serial = value(index.row(), ReaderField::VEKSerial);
    if (serial.isNull())
        return shown;
    const QStringList files = filesOfSerial(table(), serial.toLongLong());
    if (files.size() < 2)
        return shown;
    if (role == Qt::ToolTipRole)
        return sameSerialRefusal(serial.toLongLong(), files);
    const QString status = shown.toString();
    const QString count = QStringLiteral("%1 files").arg(files.size());
    return status.isEmpty() ? count : status + QStringLiteral(", ") + count;
}

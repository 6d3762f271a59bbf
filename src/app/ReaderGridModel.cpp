#include "app/ReaderGridModel.h"

#include "data/ReaderTable.h"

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

#pragma once
#include "app/TableGridModel.h"

// The reader grid `CRDBGrid2` over `tblVEKReaders`.
class ReaderGridModel : public TableGridModel {
    Q_OBJECT
public:
    explicit ReaderGridModel(Table& readers, QObject* parent = nullptr);

    MainWindowGridStyle::ReaderRow readerRow(int row) const;

protected:
    MainWindowGridStyle::CellStyle cellStyle(int row, int column) const override;
};

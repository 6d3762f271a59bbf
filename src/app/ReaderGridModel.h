#pragma once
#include "app/TableGridModel.h"

// The reader grid `CRDBGrid2` over `tblVEKReaders`.
class ReaderGridModel : public TableGridModel {
    Q_OBJECT
public:
    explicit ReaderGridModel(Table& readers, QObject* parent = nullptr);

    MainWindowGridStyle::ReaderRow readerRow(int row) const;
    // A reader whose serial another file carries too says so in its status
    // ("OFFLINE, 2 files"), with the refusal of bus work as its tool tip.
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    MainWindowGridStyle::CellStyle cellStyle(int row, int column) const override;
};

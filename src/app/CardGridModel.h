#pragma once
#include "app/TableGridModel.h"

// The card grid `CRDBGrid1` over `tblCards`.
class CardGridModel : public TableGridModel {
    Q_OBJECT
public:
    explicit CardGridModel(Table& cards, QObject* parent = nullptr);

    // "Compare cards" ticked: rows whose read number differs from the saved one are silver.
    void setCompareCards(bool on);
    bool compareCards() const { return m_compareCards; }

    MainWindowGridStyle::CardRow cardRow(int row) const;

protected:
    MainWindowGridStyle::CellStyle cellStyle(int row, int column) const override;

private:
    bool m_compareCards = false;
};

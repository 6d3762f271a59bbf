#pragma once
#include "app/TableGridModel.h"

#include <QSet>

// The card grid `CRDBGrid1` over `tblCards`.
class CardGridModel : public TableGridModel {
    Q_OBJECT
public:
    explicit CardGridModel(Table& cards, QObject* parent = nullptr);

    // "Compare cards" ticked: rows whose read number differs from the saved one are silver.
    void setCompareCards(bool on);
    bool compareCards() const { return m_compareCards; }

    // The slot IDs the last read found differing from the file; they are
    // silver in compare mode too.
    void setDifferingSlots(QSet<int> ids);

    MainWindowGridStyle::CardRow cardRow(int row) const;

protected:
    MainWindowGridStyle::CellStyle cellStyle(int row, int column) const override;

private:
    void redrawBackgrounds();

    bool m_compareCards = false;
    QSet<int> m_differingSlots;
};

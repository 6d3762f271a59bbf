#pragma once
#include <QColor>
#include <QString>
#include <optional>

// How a cell of the two grids is drawn: background, text colour, weight.
// Decided from the row's values alone, so the rules can be checked without a grid.
namespace MainWindowGridStyle {

struct CellStyle {
    QColor background;
    QColor text;
    bool bold = false;
};

// The values of a card row that the drawing looks at.
struct CardRow {
    bool isCardChanged = false;
    std::optional<qint64> cardNoSaved; // nullopt: empty
    std::optional<qint64> cardNoRead;
    // The slot is one of those the last read's summary counts as differing
    // from the file (a card only in the file has no read number to compare).
    bool differsAfterRead = false;
};

// The values of a reader row that the drawing looks at.
struct ReaderRow {
    QString status;
    bool changeParam = false;
};

// What every cell has in common. `recordNo` counts from 1; `columnColor` is
// the column's own text colour (invalid for none).
struct Cell {
    QString field;
    int recordNo = 1;
    bool selected = false;
    QColor columnColor;
};

inline const QColor kSelected{192, 220, 192};
inline const QColor kCream{255, 251, 240};

CellStyle cardCell(const Cell& cell, const CardRow& row, bool compareCards);
CellStyle readerCell(const Cell& cell, const ReaderRow& row);

// "Compare cards": a read card number that differs from the saved one (an
// empty saved number counting as 0), or a slot the last read found differing.
bool readDiffersFromSaved(const CardRow& row);

} // namespace MainWindowGridStyle

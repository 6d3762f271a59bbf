/*
 * Turns a Cell and a row's values into a CellStyle. A shared base sets stripes, selection and
 * column colour, then each grid's rules override the text colour or background.
 */
#include "app/MainWindowGridStyle.h"

namespace MainWindowGridStyle {

namespace {
const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 128, 0);
const QColor kSilver(192, 192, 192);

// Selected rows bold on light green, the others white and cream by turns;
// text in the column's own colour where that is one of the marking colours.
CellStyle baseStyle(const Cell& cell)
{
    CellStyle style;
    style.bold = cell.selected;
    if (cell.selected)
        style.background = kSelected;
    else
        style.background = (cell.recordNo % 2 == 1) ? QColor(Qt::white) : kCream;
    const QColor own = cell.columnColor;
    // Only red, navy or green column colours pass through; any other colour, or an invalid one,
    // gives black.
    style.text = (own == kRed || own == kNavy || own == kGreen) ? own : QColor(Qt::black);
    return style;
}
} // namespace

bool readDiffersFromSaved(const CardRow& row)
{
    // A read 5 with an empty saved number compares against 0 and differs. With no read number,
    // only the summary flag counts.
    return (row.cardNoRead && *row.cardNoRead != row.cardNoSaved.value_or(0)) || row.differsAfterRead;
}

CellStyle cardCell(const Cell& cell, const CardRow& row, bool compareCards)
{
    CellStyle style = baseStyle(cell);
    if (row.isCardChanged && (cell.field == QLatin1String("ID") || cell.field == QLatin1String("CardNoSaved")))
        style.text = kRed;
    // Applied after the base, so silver replaces the stripe or selected background.
    if (compareCards && readDiffersFromSaved(row))
        style.background = kSilver;
    return style;
}

CellStyle readerCell(const Cell& cell, const ReaderRow& row)
{
    CellStyle style = baseStyle(cell);
    if (cell.field == QLatin1String("Status"))
        style.text = row.status == QLatin1String("OFFLINE") ? kRed : kGreen;
    if (row.changeParam
        && (cell.field == QLatin1String("RelayT_Calc") || cell.field == QLatin1String("REX_calc")
            || cell.field == QLatin1String("ASAdr")))
        style.text = kNavy;
    return style;
}

} // namespace MainWindowGridStyle

/*
 * Holds the texts of the main window's hints and puts them on widgets. setHint stores the full
 * text in the widget's "hint" property and puts in the tool tip only what shortHint cuts out: the
 * part before the first vertical bar. The other functions each return one fixed hint text.
 */
#include "app/MainWindowHints.h"

#include <QWidget>

namespace MainWindowHints {

QString shortHint(const QString& storedHint)
{
    // Only the first bar counts, so "a|b|c" gives "a". A text without a bar comes back whole.
    const qsizetype bar = storedHint.indexOf(QLatin1Char('|'));
    return bar < 0 ? storedHint : storedHint.left(bar);
}

void setHint(QWidget* widget, const QString& storedHint)
{
    // The property keeps the part after the bar, which the tool tip never shows.
    widget->setProperty("hint", storedHint);
    widget->setToolTip(shortHint(storedHint));
}

QString btnSaveAs()
{
    return QStringLiteral("Export as vtd, csv or eep file");
}

QString btnImportAs()
{
    // The part after the bar describes the layout of an import file; it is kept
    // with the hint but never shown.
    return QStringLiteral("Import from vtd, csv or eep file\n"
                          "NOTE: file should be complete, with 2000/4000 records"
                          "|SerNo\n"
                          "from 3.row: ID;CardNo;Person;CardFunc");
}

QString btnSmplAppend()
{
    return QStringLiteral("Simple add from txt/csv file(utf8). Data will be added from last card in table.\n"
                          "Duplicate card check will be performed before adding!\n"
                          "- Format 1: CardNo\n"
                          "- Format 2: CardNo;Person\n"
                          "- Format 3: CardNo;Person;CardFunc");
}

QString btnRestoreCards()
{
    return QStringLiteral("Restore ALL cards value from vtd file");
}

QString cbCompare()
{
    return QStringLiteral("is read = saved");
}

QString CRDBGrid1()
{
    return QStringLiteral("- Double click for change card\n"
                          "- Use (CTRL + mouse click) or (SHIFT + arrow keys) to select multiple cards");
}

QString lblLastCardID()
{
    return QStringLiteral("Click to find");
}

QString clickToChange()
{
    return QStringLiteral("Click to change");
}

} // namespace MainWindowHints

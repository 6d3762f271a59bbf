#pragma once
#include <QString>

class QWidget;

// Hints of the main window's controls. A stored hint may carry a second part
// after a vertical bar; only the part before the bar is ever shown.
namespace MainWindowHints {

QString shortHint(const QString& storedHint);

// Keeps the whole text in the widget's "hint" property and shows its short part
// as the tool tip.
void setHint(QWidget* widget, const QString& storedHint);

QString btnSaveAs();
QString btnImportAs();
QString btnSmplAppend();
QString btnRestoreCards();
QString cbCompare();
QString CRDBGrid1();
QString lblLastCardID();
QString clickToChange(); // txtVEKSerial and txtNote

} // namespace MainWindowHints

#include "app/MainWindowPendingWork.h"

#include <QAction>
#include <QWidget>

namespace MainWindowPendingWork {

const QList<Control>& controls()
{
    static const QList<Control> list = {
        {"btnSaveAs", "the exchange formats"},
        {"btnImportAs", "the exchange formats"},
        {"btnSmplAppend", "the exchange formats"},
        {"btnAutoFillPerson", "the card editing dialogs"},
        {"btnPrint", "the card list report"},
        {"btnChangeParams", "the Set parameters dialog"},
        {"btnUpdateCards", "writing to the reader"},
        {"btnChangeCard", "the Change card dialog"},
        {"btnDelCard", "the card editing commands"},
        {"btnChangeFunction", "the card editing commands"},
        {"Checkfornewversion1", "the update check"},
        {"Abaout1", "the About window"},
        {"Selectcardsforupdate1", "writing to the reader"},
        {"Deselectcardsforupdate1", "writing to the reader"},
        {"WriteALLcards1", "writing to the reader"},
        {"UnSetwriteALLcards1", "writing to the reader"},
    };
    return list;
}

bool isPending(const QString& objectName)
{
    for (const Control& c : controls())
        if (objectName == QLatin1String(c.objectName))
            return true;
    return false;
}

void disablePendingControls(QObject& window)
{
    for (const Control& c : controls()) {
        const QString name = QString::fromLatin1(c.objectName);
        if (auto* widget = window.findChild<QWidget*>(name))
            widget->setEnabled(false);
        else if (auto* action = window.findChild<QAction*>(name))
            action->setEnabled(false);
    }
}

} // namespace MainWindowPendingWork

#include "app/MainWindowPendingWork.h"

#include <QAction>
#include <QWidget>

namespace MainWindowPendingWork {

const QList<Control>& controls()
{
    static const QList<Control> list = {
        {"SearchBox1", "the table search"},
        {"cbSearchField1", "the table search"},
        {"SearchBox2", "the table search"},
        {"cbSearchField2", "the table search"},
        {"btnSaveAs", "the exchange formats"},
        {"btnImportAs", "the exchange formats"},
        {"btnSmplAppend", "the exchange formats"},
        {"btnAutoFillPerson", "the card editing dialogs"},
        {"btnPrint", "the card list report"},
        {"btnChangeCard", "the Change card dialog"},
        {"btnDelCard", "the card editing commands"},
        {"btnChangeFunction", "the card editing commands"},
        {"Checkfornewversion1", "the update check"},
        {"Abaout1", "the About window"},
        {"Selectcardsfordelete", "the card editing commands"},
        {"DeselectALLcardstodeleteset1", "the card editing commands"},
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

/*
 * Keeps a fixed list of control names. isPending matches a name exactly and case-sensitively
 * against that list. disablePendingControls disables each listed control found under a window,
 * trying a widget of the name before a menu action and skipping a name found under neither.
 */
#include "app/MainWindowPendingWork.h"

#include <QAction>
#include <QWidget>

namespace MainWindowPendingWork {

const QList<Control>& controls()
{
    static const QList<Control> list = {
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

#include "app/MainWindowShortcuts.h"

#include <QAbstractButton>
#include <QKeySequence>

namespace MainWindowShortcuts {

QString tipWithKey(const QString& tip, const QKeySequence& key)
{
    return QStringLiteral("%1 (%2)").arg(tip, key.toString(QKeySequence::NativeText));
}

void bind(QAbstractButton& button, const QKeySequence& key)
{
    button.setShortcut(key);
    const QString tip = button.toolTip().isEmpty() ? button.text() : button.toolTip();
    button.setToolTip(tipWithKey(tip, key));
}

} // namespace MainWindowShortcuts

/*
 * Binds shortcut keys to buttons and writes each key into the button's tool tip. While an
 * operation runs, it swaps the button's key for Esc. The idle key and idle tool tip are kept as
 * dynamic properties on the button. bind must run before showRunning, or no key comes back when
 * the run ends.
 */
#include "app/MainWindowShortcuts.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QVariant>

namespace MainWindowShortcuts {

namespace {
// The button's own key and tool tip, kept while it reads "Abort".
constexpr char kIdleKey[] = "idleShortcut";
constexpr char kIdleTip[] = "idleToolTip";
} // namespace

QString tipWithKey(const QString& tip, const QKeySequence& key)
{
    // The tip "Read" with F5 gives "Read (F5)".
    return QStringLiteral("%1 (%2)").arg(tip, key.toString(QKeySequence::NativeText));
}

void bind(QAbstractButton& button, const QKeySequence& key)
{
    button.setShortcut(key);
    const QString tip = button.toolTip().isEmpty() ? button.text() : button.toolTip();
    button.setToolTip(tipWithKey(tip, key));
    button.setProperty(kIdleKey, key);
}

void showRunning(QAbstractButton& button, bool running, const QString& abortTip)
{
    if (running) {
        // The idle tool tip is saved only on the first running call, so a second call during the
        // run does not overwrite it with the abort tip.
        if (!button.property(kIdleTip).isValid())
            button.setProperty(kIdleTip, button.toolTip());
        const QKeySequence abort(Qt::Key_Escape);
        button.setShortcut(abort);
        button.setToolTip(tipWithKey(abortTip, abort));
    } else if (button.property(kIdleTip).isValid()) {
        button.setShortcut(button.property(kIdleKey).value<QKeySequence>());
        button.setToolTip(button.property(kIdleTip).toString());
        button.setProperty(kIdleTip, QVariant());
    }
}

} // namespace MainWindowShortcuts

#pragma once
#include <QString>

class QAbstractButton;
class QKeySequence;

// Keyboard shortcuts of the main window's buttons. A button's shortcut is
// named in its tool tip, so the operator finds it where the hint is.
namespace MainWindowShortcuts {

// "<tip> (<key>)", the key as the platform writes it.
QString tipWithKey(const QString& tip, const QKeySequence& key);

// Gives `button` the shortcut `key` and adds the key to its tool tip: after
// the hint it has, or after its caption for a button without one. The stored
// hint (the "hint" property) stays as it was.
void bind(QAbstractButton& button, const QKeySequence& key);

} // namespace MainWindowShortcuts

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

// A button that starts an operation reads "Abort" while the operation runs:
// then Esc presses it and its own key does nothing, so pressing the key
// again (F5 to read once more) never aborts the run by accident. When the
// run ends the button has its own key and tool tip again. Call it after the
// button got its new caption: setting a caption clears a button's shortcut.
// `abortTip` says what the button aborts ("Abort Update cards on reader 74565").
void showRunning(QAbstractButton& button, bool running, const QString& abortTip = QStringLiteral("Abort"));

} // namespace MainWindowShortcuts

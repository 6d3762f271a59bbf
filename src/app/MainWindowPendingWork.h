#pragma once
#include <QList>
#include <QString>

class QObject;

// The controls of the main window whose work is not built yet. They stay
// disabled, whatever the enabling rules say, so that no control is enabled
// and does nothing when used. A control leaves this list when its work comes.
namespace MainWindowPendingWork {

struct Control {
    const char* objectName;
    const char* comesWith; // the work that brings it, for the reader of the code
};

const QList<Control>& controls();
bool isPending(const QString& objectName);
// Disables every pending control (button, box or menu item) found under `window`.
void disablePendingControls(QObject& window);

} // namespace MainWindowPendingWork

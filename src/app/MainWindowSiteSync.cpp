#include "app/MainWindowSiteSync.h"

#include "core/AppCore.h"
#include "core/SiteSyncStart.h"
#include "dialogs/SiteSyncDialog.h"
#include "link/OperationSequencer.h"

#include <QWidget>

void openSiteSync(QWidget* window, AppCore& core)
{
    if (auto* open = window->findChild<SiteSyncDialog*>(); open && open->isRunning()) {
        core.log().append(QString::fromLatin1(OperationStillRunningLine));
        open->raise();
        open->activateWindow();
        return;
    }
    auto sync = prepareSiteSync(core);
    if (!sync)
        return;
    auto* dialog = new SiteSyncDialog(std::move(sync), window);
    // The buses hold the ports and the sync selects readers in the shared
    // table, so the main window takes no clicks while the list is open.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
}

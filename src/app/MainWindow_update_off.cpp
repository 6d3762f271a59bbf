// A build without the update check (CMake option VEK02_UPDATE_CHECK off): the
// menu item says so, and the start-up goes on from the first loading straight
// to the port scan.
#include "app/MainWindow.h"
#include "core/AppCore.h"

#include <QAction>

void MainWindow::createUpdateCheck()
{
    m_checkForNewVersion->setText(QStringLiteral("&New version (switched off in this build)"));
    m_checkForNewVersion->setEnabled(false);
}

void MainWindow::checkForNewVersion()
{
    m_core.log().append(QStringLiteral("> The update check is switched off in this build."));
}

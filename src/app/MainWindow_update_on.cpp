// The update check built into the program (CMake option VEK02_UPDATE_CHECK on).
#include "app/MainWindowUpdate.h"

#include "app/MainWindowStatusBar.h"
#include "presenter/OperationPresenter.h"
#include "app/MainWindow.h"
#include "core/OperationLog.h"
#include "core/AppCore.h"
#include "core/UpdateService.h"
#include "update/SecretStore.h"
#include "update/UpdateCheck.h"

#include <QProgressBar>

// Creates the update check, routes its progress to the status bar and progress bar, and hands it
// to the core. Positions are capped at the bar's maximum before narrowing to int.
MainWindowUpdate::MainWindowUpdate(AppCore& core, MainWindow& window)
    : QObject(&window), m_core(core), m_statusBar(*window.statusPanels())
{
    auto check = std::make_unique<UpdateCheck>(core, std::make_unique<KeychainSecretStore>());
    QProgressBar* bar = window.progressBar();
    connect(check.get(), &UpdateCheck::progressMaxChanged, &m_statusBar, &MainWindowStatusBar::setProgressMaximum);
    connect(check.get(), &UpdateCheck::progressPositionChanged, bar,
            [bar](qint64 position) { bar->setValue(int(std::min<qint64>(position, bar->maximum()))); });
    // Log lines are collected only while a check started from the menu runs. When it finishes,
    // their outcome is shown once as a passing notice and cleared. A check the core starts itself
    // leaves no notice.
    connect(&core.log(), &OperationLog::lineAppended, this, [this](const QString& line) {
        if (m_fromMenu)
            m_lines << line;
    });
    connect(check.get(), &UpdateCheck::finished, this, [this] {
        if (!m_fromMenu)
            return;
        m_fromMenu = false;
        m_statusBar.showPassingNotice(updateCheckOutcome(m_lines));
        m_lines.clear();
    });
    // The core owns the check: it runs it at the end of the first loading.
    m_core.setUpdateService(std::move(check));
}

MainWindowUpdate::~MainWindowUpdate() = default;

void MainWindowUpdate::checkForNewVersion()
{
    // A second menu click during a running menu check keeps the lines already collected.
    if (!m_fromMenu)
        m_lines.clear();
    m_fromMenu = true;
    m_core.updateService().check();
}

void MainWindow::createUpdateCheck()
{
    // The QObject parent is the window, which deletes it.
    m_update = new MainWindowUpdate(m_core, *this);
}

void MainWindow::checkForNewVersion()
{
    m_update->checkForNewVersion();
}

// The update check built into the program (CMake option VEK02_UPDATE_CHECK on).
#include "app/MainWindowUpdate.h"

#include "app/TForm1.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "update/SecretStore.h"
#include "update/UpdateCheck.h"

#include <QProgressBar>

// The object is parented to the window, so Qt destroys it with the window.
MainWindowUpdate::MainWindowUpdate(AppCore& core, TForm1& window)
    : QObject(&window), m_core(core), m_secrets(std::make_unique<KeychainSecretStore>()),
      m_check(std::make_unique<UpdateCheck>(core, m_secrets.get()))
{
    // A startup request from the core tables runs the same check as the menu command.
    connect(&m_core.tables(), &CoreTables::startupUpdateCheckRequested, this,
            [this] { m_check->Checkfornewversion1Click(); });
    QProgressBar* bar = window.progressBar();
    // The bar takes int, so a 64-bit maximum above INT_MAX is capped, and each position is capped
    // to the bar's current maximum so it never passes the end.
    connect(m_check.get(), &UpdateCheck::progressMaxChanged, bar,
            [bar](qint64 maximum) { bar->setMaximum(int(std::min<qint64>(maximum, INT_MAX))); });
    connect(m_check.get(), &UpdateCheck::progressPositionChanged, bar,
            [bar](qint64 position) { bar->setValue(int(std::min<qint64>(position, bar->maximum()))); });
}

MainWindowUpdate::~MainWindowUpdate() = default;

void MainWindowUpdate::Checkfornewversion1Click()
{
    m_check->Checkfornewversion1Click();
}

void TForm1::createUpdateCheck()
{
    m_update = new MainWindowUpdate(m_core, *this);
}

void TForm1::checkForNewVersion()
{
    // m_update is used without a check, so createUpdateCheck must have run before this.
    m_update->Checkfornewversion1Click();
}

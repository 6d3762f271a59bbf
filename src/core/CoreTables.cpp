#include "core/CoreTables.h"

#include "common/StepTimer.h"
#include "core/AppCore.h"
#include "core/ReaderWorkspace.h"
#include "data/LastCardId.h"
#include "data/ReaderTable.h"
#include "files/ActiveFolder.h"
#include "files/FolderWatch.h"
#include "settings/AppSettings.h"

CoreTables::CoreTables(AppCore& core, QObject* parent) : QObject(parent), m_core(core)
{
    FilesHooks files;
    files.UpdateBtnState = [this] { emit updateBtnStateRequested(); };
    files.SetMainFileBtn = [this](bool on) { emit mainFileBtnChanged(on); };
    files.UpdateLastSavedCardID = [this] { setLastCardIdText(UpdateLastSavedCardID(tblCards())); };
    files.reportError = [this](const QString& message) { emit m_core.unexpectedError(message); };

    ReaderSelectionHooks window;
    window.reportError = files.reportError;
    window.setChangeParamsNavy = [this](bool navy) { emit readerRowChanged(navy); };
    window.setLastCardIdText = [this](const QString& text) { setLastCardIdText(text); };
    window.updateBtnState = files.UpdateBtnState;
    window.autoScrollRefreshTicked = [this] { return m_core.settings().aRefreshScroll; };
    window.enableRefreshScroll = [this] {
        if (StepTimer* refresh = m_core.timer(AppCore::TRefreshScroll))
            refresh->setEnabled(true);
    };
    window.searchBoxHasFocus = [this] { return searchBoxHasFocus && searchBoxHasFocus(); };
    window.setCardRowButtonsEnabled = [this](bool on) { emit cardRowButtonsEnabled(on); };
    window.loadingInProgress = [this] { return m_core.LoadingInProgress(); };
    window.setMainFileBtn = files.SetMainFileBtn;

    m_workspace = std::make_unique<ReaderWorkspace>(m_core.log(), m_core.questions(), std::move(files),
                                                    std::move(window));

    LoadingHooks loading;
    loading.loadingChanged = [this](bool running, quint64 thread) { m_core.setLoadingInProgress(running, thread); };
    loading.setProgressMax = [this](int maximum) { emit progressMaxChanged(maximum); };
    loading.stepProgress = [this] { emit progressStepped(); };
    loading.setProgressPosition = [this](int position) { emit progressPositionChanged(position); };
    loading.startTimeElapsed = [this] {
        m_core.TimeElapsed().reset();
        m_core.TimeElapsed().start();
    };
    loading.stopAndResetTimeElapsed = [this] {
        m_core.TimeElapsed().stop();
        m_core.TimeElapsed().reset();
    };
    loading.attachGrids = [this](bool attached) { emit gridsAttached(attached); };
    loading.loadingEnded = [this] {
        emit loadingEnded();
        if (!m_core.StartupPass())
            return;
        if (startUpdateCheck)
            startUpdateCheck();
        else
            m_core.startupUpdateCheckEnded();
    };
    m_activeFolder = std::make_unique<ActiveFolder>(m_workspace->files(), std::move(loading), createFolderWatch());
}

CoreTables::~CoreTables()
{
    // The active folder waits for a running worker and gives the tables their
    // reactions back, so it goes before the tables.
    m_activeFolder.reset();
    m_workspace.reset();
}

Table& CoreTables::tblCards()
{
    return m_workspace->cards();
}

Table& CoreTables::tblVEKReaders()
{
    return m_workspace->readers();
}

ReaderFilesState& CoreTables::state()
{
    return m_workspace->state();
}

void CoreTables::setActiveFolder(const QString& programFolder, const QString& activeFolderSetting)
{
    m_activeFolder->setActiveFolder(programFolder, activeFolderSetting);
}

void CoreTables::FillAndSelectVEKTable()
{
    state().codePage = m_core.settings().aCodePage;
    m_activeFolder->FillAndSelectVEKTable();
}

void CoreTables::refreshFolder(const QString& programFolder, const QString& activeFolderSetting)
{
    state().codePage = m_core.settings().aCodePage;
    m_activeFolder->refreshFolder(programFolder, activeFolderSetting);
}

QString CoreTables::selectedReaderStatus() const
{
    const Table& readers = m_workspace->readers();
    return readers.isEmpty() ? QString() : readers.asText(ReaderField::Status);
}

QString CoreTables::inactiveFolder() const
{
    if (m_workspace->readers().isEmpty() || m_workspace->state().CurrentFileBase.isEmpty())
        return {};
    return m_workspace->state().InactiveFolder();
}

void CoreTables::setLastCardIdText(const QString& text)
{
    m_lastCardIdText = text;
    emit lastCardIdChanged(text);
}

void CoreTables::goToLastCardRow()
{
    ::goToLastCardRow(tblCards(), m_lastCardIdText);
}

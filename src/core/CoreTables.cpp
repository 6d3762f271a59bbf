/*
 * Builds the reader workspace and the active folder for the application core, and turns what they
 * report into this object's Qt signals and into AppCore state. The nested Events class is the
 * workspace's ReaderSelectionEvents sink, so it is created before the workspace that receives its
 * pointer. The active folder works on the workspace's files and a folder watch, and the
 * constructor relays its loading, progress, timing and grid signals. The end of a loading emits
 * loadingEnded and, during the start-up pass, starts the update check. Teardown removes the active
 * folder first, then the workspace, while Events still exists.
 */
#include "core/CoreTables.h"

#include "common/StepTimer.h"
#include "core/AppCore.h"
#include "core/ReaderWorkspace.h"
#include "core/UpdateService.h"
#include "data/LastCardId.h"
#include "data/ReaderTable.h"
#include "files/ActiveFolder.h"
#include "files/FolderWatch.h"
#include "settings/AppSettings.h"

// What the file operations and the reader selection report, turned into the
// core's signals and state.
class CoreTables::Events : public ReaderSelectionEvents {
public:
    // Holds the CoreTables object and its AppCore by reference, so it must not outlive them;
    // CoreTables owns it through m_events.
    explicit Events(CoreTables& tables) : m_tables(tables), m_core(tables.m_core) {}

    void buttonStatesChanged() override { emit m_tables.updateBtnStateRequested(); }
    void mainFileButtonsEnabled(bool on) override { emit m_tables.mainFileBtnChanged(on); }
    // Recomputes the text from the card table's current state instead of taking it from the
    // caller, then stores and emits it.
    void lastCardIdChanged() override { m_tables.setLastCardIdText(updateLastSavedCardId(m_tables.tblCards())); }
    void unexpectedError(const QString& message) override { emit m_core.unexpectedError(message); }
    void operationNotice(const QString& text) override { emit m_tables.operationNotice(text); }
    void changeParamsNavy(bool navy) override { emit m_tables.readerRowChanged(navy); }
    bool autoScrollRefreshTicked() const override { return m_core.settings().aRefreshScroll; }
    void refreshScrollRequested() override
    {
        // The refresh timer may not exist; when it is null, the request is dropped.
        if (StepTimer* refresh = m_core.timer(AppCore::TRefreshScroll))
            refresh->setEnabled(true);
    }
    bool searchBoxHasFocus() const override { return m_tables.m_searchBoxFocused; }
    void cardRowButtonsEnabled(bool on) override { emit m_tables.cardRowButtonsEnabled(on); }

private:
    CoreTables& m_tables;
    AppCore& m_core;
};

CoreTables::CoreTables(AppCore& core, QObject* parent)
    : QObject(parent), m_core(core), m_events(std::make_unique<Events>(*this))
{
    // The Events pointer goes in raw; m_events is declared before m_workspace, so it is destroyed
    // after the workspace.
    m_workspace = std::make_unique<ReaderWorkspace>(m_core.log(), m_core.questions(), m_events.get());
    m_activeFolder = std::make_unique<ActiveFolder>(m_workspace->files(), createFolderWatch());
    ActiveFolder* folder = m_activeFolder.get();
    connect(folder, &ActiveFolder::loadingChanged, this,
            [this](bool running, quint64 thread) { m_core.setLoadingInProgress(running, thread); });
    connect(folder, &ActiveFolder::progressMaxChanged, this, &CoreTables::progressMaxChanged);
    connect(folder, &ActiveFolder::progressStepped, this, &CoreTables::progressStepped);
    connect(folder, &ActiveFolder::progressPositionChanged, this, &CoreTables::progressPositionChanged);
    // A new loading restarts the elapsed-time display from zero.
    connect(folder, &ActiveFolder::timeElapsedStarted, this, [this] {
        m_core.timeElapsed().reset();
        m_core.timeElapsed().start();
    });
    connect(folder, &ActiveFolder::timeElapsedStoppedAndReset, this, [this] {
        m_core.timeElapsed().stop();
        m_core.timeElapsed().reset();
    });
    connect(folder, &ActiveFolder::gridsAttached, this, &CoreTables::gridsAttached);
    connect(folder, &ActiveFolder::loadingFinished, this, &CoreTables::loadingFinished);
}

void CoreTables::loadingFinished()
{
    emit loadingEnded();
    // Outside the start-up pass, a finished loading only emits loadingEnded.
    if (!m_core.startupPass())
        return;
    // The first loading of the start-up has ended: the update check runs now;
    // its end ends the start-up.
    m_core.updateService().startupCheck();
}

CoreTables::~CoreTables()
{
    // The active folder waits for a running worker and gives the tables their
    // reactions back, so it goes before the tables.
    m_activeFolder.reset();
    // The workspace goes next, while the Events object that it holds a pointer to is still alive.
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

void CoreTables::fillAndSelectVekTable()
{
    // The code page from the settings is copied into the shared state before loading, so the files
    // are read with the current setting.
    state().codePage = m_core.settings().aCodePage;
    m_activeFolder->fillAndSelectVekTable();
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
    // Without a reader row or a current file base, there is no folder to name.
    if (m_workspace->readers().isEmpty() || m_workspace->state().CurrentFileBase.isEmpty())
        return {};
    return m_workspace->state().inactiveFolder();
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

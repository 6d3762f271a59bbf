#pragma once
#include "data/Table.h"
#include "files/FilesContext.h"

#include <QObject>
#include <QPointer>

#include <memory>

class FolderChangeHandler;
class FolderWatch;
class TMyWorkerThread;

// What the main window does around a loading; each hook is optional.
struct LoadingHooks {
    // LoadingInProgress changed: the window refreshes the folder label
    // (initLabel) and the enabled state of what loading makes unavailable.
    // While running, `threadNumber` is 0 until the worker has started.
    std::function<void(bool running, quint64 threadNumber)> loadingChanged;
    std::function<void(int maximum)> setProgressMax; // progress bar PB
    std::function<void()> stepProgress;
    std::function<void(int position)> setProgressPosition;
    std::function<void()> startTimeElapsed;
    std::function<void()> stopAndResetTimeElapsed;
    // Grids detached from (false) and attached to (true) their tables.
    std::function<void(bool attached)> attachGrids;
    // Loading has ended and the watch runs: bind the Set parameters option
    // groups, redraw, and start the update check while the start-up runs.
    std::function<void()> loadingEnded;
    // The active-folder label's text, named by the watch's log lines; the
    // folder setting's text or "root folder" when not given.
    std::function<QString()> folderLabelText;
};

// The active folder: loads its data files into the reader table on the
// loading worker, and keeps the table in step with the folder through the
// folder watch while the program runs. Lives on the main thread.
class ActiveFolder : public QObject {
    Q_OBJECT
public:
    ActiveFolder(FilesContext& context, LoadingHooks hooks, std::unique_ptr<FolderWatch> watch,
                 QObject* parent = nullptr);
    ~ActiveFolder() override;

    // Program folder + setting + separator.
    static QString activeFolderPathFor(const QString& programFolder, const QString& activeFolderSetting);
    // The setting's text, or "root folder" when it is empty.
    static QString folderLabelFor(const QString& activeFolderSetting);

    // Sets ActiveFolderPath and the label text from the setting.
    void setActiveFolder(const QString& programFolder, const QString& activeFolderSetting);
    QString folderLabelText() const;

    // Starts loading the active folder in the background; does nothing while
    // a loading runs.
    void FillAndSelectVEKTable();
    // Recomputes the active folder from the setting, stops the watch and
    // reloads; the end of loading starts the watch on the new folder.
    void refreshFolder(const QString& programFolder, const QString& activeFolderSetting);

    // While loading runs, the worker fills the tables: the file buttons, the
    // search boxes and the card operations must stay unavailable, and closing
    // is refused.
    bool LoadingInProgress() const { return m_ctx.state.LoadingInProgress; }
    quint64 loadingThreadNumber() const { return m_threadNumber; }

    FolderWatch& folderWatch() { return *m_watch; }
    FolderChangeHandler& folderChanges() { return *m_changes; }

signals:
    void loadingFinished();

private:
    void ReportWorkerThreadTerminated();

    FilesContext& m_ctx;
    LoadingHooks m_hooks;
    std::unique_ptr<FolderWatch> m_watch;
    FolderChangeHandler* m_changes;
    QPointer<TMyWorkerThread> m_worker;
    QString m_folderLabel;
    quint64 m_threadNumber = 0;
    Table::Reaction m_readersReaction;
    Table::Reaction m_cardsReaction;
};

#pragma once
#include "data/Table.h"
#include "files/FilesContext.h"

#include <QObject>
#include <QHash>
#include <QPointer>

#include <memory>

class FolderChangeHandler;
class FolderWatch;
class FolderLoadingThread;

// The active folder: loads its data files into the reader table on the
// loading worker, and keeps the table in step with the folder through the
// folder watch while the program runs. Lives on the main thread.
class ActiveFolder : public QObject {
    Q_OBJECT
public:
    ActiveFolder(FilesContext& context, std::unique_ptr<FolderWatch> watch, QObject* parent = nullptr);
    ~ActiveFolder() override;

    // Program folder + setting + separator.
    static QString activeFolderPathFor(const QString& programFolder, const QString& activeFolderSetting);
    // The setting's text, or "root folder" when it is empty.
    static QString folderLabelFor(const QString& activeFolderSetting);

    // Sets activeFolderPath and the label text from the setting.
    void setActiveFolder(const QString& programFolder, const QString& activeFolderSetting);
    QString folderLabelText() const;

    // Starts loading the active folder in the background; does nothing while
    // a loading runs.
    void fillAndSelectVekTable();
    // Recomputes the active folder from the setting, stops the watch and
    // reloads; the end of loading starts the watch on the new folder.
    void refreshFolder(const QString& programFolder, const QString& activeFolderSetting);

    // While loading runs, the worker fills the tables: the file buttons, the
    // search boxes and the card operations must stay unavailable, and closing
    // is refused.
    bool loadingInProgress() const { return m_ctx.state.loadingInProgress; }
    quint64 loadingThreadNumber() const { return m_threadNumber; }

    FolderWatch& folderWatch() { return *m_watch; }
    FolderChangeHandler& folderChanges() { return *m_changes; }

signals:
    // loadingInProgress changed: the window refreshes the folder label and
    // the enabled state of what loading makes unavailable. While running,
    // `threadNumber` is 0 until the worker has started.
    void loadingChanged(bool running, quint64 threadNumber);
    void progressMaxChanged(int maximum); // progress bar PB
    void progressStepped();
    void progressPositionChanged(int position);
    void timeElapsedStarted();
    void timeElapsedStoppedAndReset();
    // Grids detached from (false) and attached to (true) their tables.
    void gridsAttached(bool attached);
    // Loading has ended and the watch runs.
    void loadingFinished();

private:
    void reportWorkerThreadTerminated();

    FilesContext& m_ctx;
    std::unique_ptr<FolderWatch> m_watch;
    FolderChangeHandler* m_changes;
    QPointer<FolderLoadingThread> m_worker;
    QString m_folderLabel;
    quint64 m_threadNumber = 0;
    Table::Reaction m_readersReaction;
    Table::Reaction m_cardsReaction;
    // `Status` by file name of the readers a refresh of the same folder
    // found: a reader whose file is still there keeps what the link learnt.
    QHash<QString, FieldValue> m_keptStatus;
};

#pragma once
#include "core/CountUpClock.h"
#include "core/LinkEnvironment.h"
#include "core/OperationLog.h"
#include "core/LinkOperationsFactory.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class CardCommands;
class CardEditSession;
class CardExchange;
class CoreTables;
class FileOperationInputs;
class LinkOperations;
class OperatorQuestions;
class ReaderFileOperations;
class SettingsDialogModel;
class StepTimer;
class TimerFactory;
class UpdateService;
struct AppSettings;
struct WindowState;

// The headless application core: the state and the handlers that belong to the
// main window, without widgets. The window holds the controls and forwards its
// events here; the command-line tool and the tests drive the same object.
// It builds every service below the windows (tables, link operations, file
// operations, card edit session, card commands, card exchange, update check).
// Main thread only.
class AppCore : public QObject {
    Q_OBJECT
public:
    // Timer names, as the reader link and the window know them.
    static inline const QString TTimeOutScan = QStringLiteral("TTimeOutScan");
    static inline const QString FilterTimer = QStringLiteral("FilterTimer");
    static inline const QString TRefreshScroll = QStringLiteral("TRefreshScroll");
    static inline const QString BlinkTimer = QStringLiteral("BlinkTimer");

    // `programFolder` holds the settings file and the data folders; the
    // program passes the folder of its executable, tests a temporary folder.
    // The link operations take their two serial ports from `ports` (the real
    // ports when none is given).
    AppCore(const QString& programFolder, TimerFactory& timers, OperatorQuestions& questions,
            QObject* parent = nullptr, SerialPortFactory ports = {});
    ~AppCore() override;

    // --- application state -------------------------------------------------
    QString appVersion() const { return QStringLiteral("3.0"); }
    QString appBitness() const;  // what this build is: "64bit" or "32bit"
    QString exeFileName() const { return platformExeFileName(); }
    // "VEK02.x86.exe" on Windows, "vek02" elsewhere.
    static QString platformExeFileName();
    QString programFolder() const { return m_programFolder; }
    // The settings file: the executable's name with ".ini", in the program folder.
    QString settingsFilePath() const;
    // The running executable's file name, when it differs from exeFileName
    // (it names the settings file). Set before startUp and settingsDialog().
    void setExecutableFileName(const QString& fileName);
    // Off for a system-wide install whose folder is not writable.
    bool selfUpdateAllowed() const { return m_selfUpdateAllowed; }
    void setSelfUpdateAllowed(bool allowed) { m_selfUpdateAllowed = allowed; }

    // Program folder + active-folder setting + separator; empty until the
    // active folder has been opened.
    QString activeFolderPath() const;
    // The active-folder setting in use (relative to the program folder).
    QString activeFolderSetting() const { return m_activeFolderSetting; }

    bool loadingInProgress() const { return m_loadingInProgress; }
    bool downloadInProgress() const { return m_downloadInProgress; }
    bool startupPass() const { return m_startupPass; }
    bool newVersionStarted() const { return m_newVersionStarted; }
    // Set by the job's starter before the thread starts, cleared by its end
    // handler; `threadId` is the worker's system thread identifier.
    void setLoadingInProgress(bool running, quint64 threadId = 0);
    void setDownloadInProgress(bool running, quint64 threadId = 0);
    void setNewVersionStarted(bool started);
    void setStartupPass(bool pass);

    // --- owned parts ---------------------------------------------------------
    OperationLog& log() { return m_log; }
    const OperationLog& log() const { return m_log; }
    OperatorQuestions& questions() { return m_questions; }
    TimerFactory& timerFactory() { return m_timers; }
    AppSettings& settings() { return *m_settings; }
    const AppSettings& settings() const { return *m_settings; }
    // What the Settings dialog shows and does, over settings(). Created on
    // first use; the window creates SettingsDialog over it, and the dialog's moment
    // (readDialogSettings) belongs to that creation.
    SettingsDialogModel& settingsDialog();

    // The two tables, their reactions and the active folder.
    CoreTables& tables() { return *m_tables; }
    // The reader operations over the working port: port box, scan, search,
    // reads and what follows them.
    LinkOperations& link() { return *m_link; }
    // What the window's state-decided controls depend on, now: the selected
    // reader's status, the bus, the card table and the inactive folder.
    WindowState windowState();
    // Where the links take their serial ports from (createBusLink).
    const SerialPortFactory& serialPorts() const { return m_ports; }
    // "Export As...", "Import As..." and "Add data..." on the selected
    // reader's card table.
    CardExchange& exchange();
    // "Delete card(s)", "Set function(s)" and "Auto-fill person" on the
    // selected reader's card table.
    CardCommands& cardCommands();
    // The "Change card" dialog's session over the card table's current row.
    CardEditSession& cardEditSession();
    // "Create file", "Rename file", "Remove file", "Restore...", the serial
    // number and the note of the selected reader's file, asking for their
    // values through the inputs of setFileInputs (without any every question
    // counts as cancelled).
    ReaderFileOperations& fileOperations();
    // Where the file operations ask for names, numbers and notes: the window's
    // small input dialogs while it exists; nullptr: nobody to ask.
    void setFileInputs(FileOperationInputs* inputs) { m_fileInputs = inputs; }
    // The update check; the empty one unless the program has given its own.
    UpdateService& updateService() { return *m_update; }
    void setUpdateService(std::unique_ptr<UpdateService> service);

    // The window timers by name; nullptr for an unknown name.
    StepTimer* timer(const QString& name) const;
    QStringList timerNames() const { return m_timerOrder; }
    // Takes the three time-outs of the settings; they pace the steps of
    // every link from now on.
    void applyTimeOuts(int protocolMs, int readMs, int writeMs);
    // The time-outs and the reply pacing the links send by.
    LinkTimeOuts linkTimeOuts() const;

    CountUpClock& timeElapsed() { return *m_timeElapsed; }
    // The hidden 5-second reply clock.
    CountUpClock& replyTimeOutClock() { return *m_timeOut; }

    // The start-up speed line for a protocol time-out; empty when none.
    static QString speedLine(int protocolTimeOutMs);

    // Error reporter options derived from the settings.
    QString bugReportSubject() const { return QStringLiteral("bug report - VEK"); }
    QString bugReportBody() const;
    bool sendBugReportAutomatically() const;
    void setSendBugReport(bool automatic);

    // --- window life cycle ---------------------------------------------------
    // Creation of the main window: reads the settings that act on it.
    void startUp();
    // First showing of the main window: active folder, speed line.
    void windowShown();
    // "Refresh .vtd list": the active folder from the Settings dialog's folder
    // box, reloaded.
    void refreshFolder();
    // Reads the settings file (what startUp() reads, without starting anything).
    void readSettings();
    // Loads the data files of the active folder: the program folder or its
    // subfolder `activeFolderSetting`; at
    // the end the first reader row is selected. The window does this at its
    // first showing; vek02-cli for the folder it is given.
    void openActiveFolder(const QString& activeFolderSetting);
    // Close request; false (with the log line) while a background job runs.
    // On true the settings file has been written if it was missing.
    bool mayClose();

    // Writes every setting (collected from the timers and the held values);
    // with `withMessage` the operator is told it was saved.
    bool writeSettings(bool withMessage);

    // The update check that ran at start-up has ended.
    void startupUpdateCheckEnded();

signals:
    void flagsChanged();
    // The core wants the main window closed (a new version has been started).
    void closeRequested();
    // The start-up sequence has finished without a new version: "Scan Port"
    // may be enabled and the last port scanned.
    void startupFinished();
    void bugReportOptionsChanged();
    // An error no handler expects (e.g. the settings file cannot be written);
    // the program hands it to the error reporter.
    void unexpectedError(const QString& what);

private:
    void createTimers();
    void addTimer(const QString& name, int intervalMs);
    void collectSettings();

    QString m_programFolder;
    QString m_executableFileName;
    TimerFactory& m_timers;
    OperatorQuestions& m_questions;
    SerialPortFactory m_ports;
    OperationLog m_log;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<SettingsDialogModel> m_settingsDialog;
    std::map<QString, std::unique_ptr<StepTimer>> m_timerTable;
    QStringList m_timerOrder;
    LinkTimeOuts m_timeOuts;
    std::unique_ptr<CountUpClock> m_timeElapsed;
    std::unique_ptr<CountUpClock> m_timeOut;

    QString m_activeFolderSetting;
    bool m_selfUpdateAllowed = true;
    bool m_loadingInProgress = false;
    bool m_downloadInProgress = false;
    bool m_startupPass = true;
    bool m_newVersionStarted = false;
    quint64 m_loadingThreadId = 0;
    quint64 m_downloadThreadId = 0;
    // Last, so it goes first: a running loading still reports to the state above.
    std::unique_ptr<CoreTables> m_tables;
    // After the tables: it works on them, and goes first.
    std::unique_ptr<LinkOperations> m_link;
    // After the tables: it works on them, and goes first.
    std::unique_ptr<CardExchange> m_exchange;
    // After the link operations: they work on them, and go first.
    std::unique_ptr<CardCommands> m_cardCommands;
    std::unique_ptr<CardEditSession> m_cardEditSession;
    FileOperationInputs* m_fileInputs = nullptr;
    std::unique_ptr<FileOperationInputs> m_currentFileInputs; // asks m_fileInputs
    std::unique_ptr<ReaderFileOperations> m_fileOperations;
    // Last: a running check still reports to everything above.
    std::unique_ptr<UpdateService> m_update;
};

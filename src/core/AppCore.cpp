/*
 * Holds the program core behind the window. Settings, timers, tables, link operations and the
 * update service are built in the constructor; the card exchange, card commands, edit session,
 * file operations and settings dialog model are built on first use. The window calls startUp, then
 * windowShown, and mayClose before closing. The progress flags emit flagsChanged, and windowState
 * gathers what the window shows. Questions go through the OperatorQuestions given, so the same
 * core runs with dialogs or with a script.
 */
#include "core/AppCore.h"

#include "common/OperatorQuestions.h"
#include "common/StepTimer.h"
#include "core/CardCommands.h"
#include "core/CardEditSession.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "core/UpdateService.h"
#include "core/WindowState.h"
#include "files/CardExchange.h"
#include "files/FileOperationInputs.h"
#include "files/ReaderFileOperations.h"
#include "files/ReaderFilesState.h"
#include "settings/AppSettings.h"
#include "settings/SettingsDialogModel.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace {
// In milliseconds; given to the TTimeOUT count-up clock when it is made.
constexpr int ReplyClockEndMs = 5000;

// The file operations ask the inputs given last; without any every question
// counts as cancelled.
class CurrentFileInputs : public FileOperationInputs {
public:
    // Keeps a reference to the pointer, not its value, so each question goes to whatever inputs
    // are set at the moment it is asked.
    explicit CurrentFileInputs(FileOperationInputs* const& current) : m_current(current) {}
    std::optional<NewFileName> askNewFileName() override
    {
        return m_current ? m_current->askNewFileName() : std::nullopt;
    }
    std::optional<qint32> askNewSerialNumber() override
    {
        return m_current ? m_current->askNewSerialNumber() : std::nullopt;
    }
    std::optional<QString> askNote(const QString& note) override
    {
        return m_current ? m_current->askNote(note) : std::nullopt;
    }

private:
    FileOperationInputs* const& m_current;
};
} // namespace

// Timers are made before the count-up clocks, and the tables before the link operations, which get
// the core and the port factory; without a port factory the Qt serial ports are used.
AppCore::AppCore(const QString& programFolder, TimerFactory& timers, OperatorQuestions& questions,
                 QObject* parent, SerialPortFactory ports)
    : QObject(parent),
      m_programFolder(QDir::cleanPath(programFolder)),
      m_executableFileName(exeFileName()),
      m_timers(timers),
      m_questions(questions),
      m_ports(ports ? std::move(ports) : qtSerialPorts()),
      m_settings(std::make_unique<AppSettings>())
{
    createTimers();
    m_timeElapsed = std::make_unique<CountUpClock>(timers, QStringLiteral("TimeElapsed"));
    m_timeOut = std::make_unique<CountUpClock>(timers, QStringLiteral("TTimeOUT"), ReplyClockEndMs);
    m_tables = std::make_unique<CoreTables>(*this);
    m_link = createLinkOperations(*this, m_ports);
    m_update = std::make_unique<NoUpdateService>(*this);
}

AppCore::~AppCore() = default;

CardExchange& AppCore::exchange()
{
    // Built over the workspace files on first use; the tables exist from the constructor on.
    if (!m_exchange)
        m_exchange = std::make_unique<CardExchange>(m_tables->workspace().files());
    return *m_exchange;
}

CardCommands& AppCore::cardCommands()
{
    if (!m_cardCommands)
        m_cardCommands = std::make_unique<CardCommands>(m_tables->workspace(), *m_link, m_questions);
    return *m_cardCommands;
}

CardEditSession& AppCore::cardEditSession()
{
    if (!m_cardEditSession)
        m_cardEditSession =
            std::make_unique<CardEditSession>(m_tables->workspace(), *m_link, m_questions);
    return *m_cardEditSession;
}

ReaderFileOperations& AppCore::fileOperations()
{
    if (!m_fileOperations) {
        // The file operations get the forwarding inputs, so a later change of m_fileInputs needs
        // no new file operations.
        m_currentFileInputs = std::make_unique<CurrentFileInputs>(m_fileInputs);
        ReaderWorkspace& workspace = m_tables->workspace();
        m_fileOperations = std::make_unique<ReaderFileOperations>(workspace.files(), workspace.store(),
                                                                  *m_currentFileInputs);
    }
    return *m_fileOperations;
}

void AppCore::setUpdateService(std::unique_ptr<UpdateService> service)
{
    // A null service puts back the NoUpdateService, so m_update is not left empty.
    m_update = service ? std::move(service) : std::make_unique<NoUpdateService>(*this);
}

QString AppCore::appBitness() const
{
    // WordSize is the pointer size in bits, giving for example "64bit" on a 64-bit build.
    return QString::number(QSysInfo::WordSize) + QStringLiteral("bit");
}

QString AppCore::platformExeFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("VEK02.x86.exe");
#else
    return QStringLiteral("vek02");
#endif
}

QString AppCore::settingsFilePath() const
{
    return settingsFilePathFor(m_programFolder + QLatin1Char('/') + m_executableFileName);
}

void AppCore::setExecutableFileName(const QString& fileName)
{
    // An empty name goes back to exeFileName(), which settingsFilePath then uses.
    m_executableFileName = fileName.isEmpty() ? exeFileName() : fileName;
}

SettingsDialogModel& AppCore::settingsDialog()
{
    if (!m_settingsDialog) {
        // The model is made once, so its signals are connected once: applied settings set the
        // time-outs, and the report toggle is passed on as bugReportOptionsChanged.
        m_settingsDialog = std::make_unique<SettingsDialogModel>(*m_settings, m_programFolder,
                                                                 settingsFilePath(), m_questions);
        connect(m_settingsDialog.get(), &SettingsDialogModel::settingsApplied, this,
                [this](const AppSettings& values) {
                    applyTimeOuts(values.TimeOutProtokol, values.TimeOutRead, values.TimeOutWrite);
                });
        connect(m_settingsDialog.get(), &SettingsDialogModel::sendReportToggled, this,
                &AppCore::bugReportOptionsChanged);
    }
    return *m_settingsDialog;
}

void AppCore::setLoadingInProgress(bool running, quint64 threadId)
{
    m_loadingInProgress = running;
    // The thread id is kept only while running and is 0 otherwise; mayClose logs it.
    m_loadingThreadId = running ? threadId : 0;
    emit flagsChanged();
}

void AppCore::setDownloadInProgress(bool running, quint64 threadId)
{
    m_downloadInProgress = running;
    m_downloadThreadId = running ? threadId : 0;
    emit flagsChanged();
}

void AppCore::setNewVersionStarted(bool started)
{
    m_newVersionStarted = started;
    emit flagsChanged();
}

void AppCore::setStartupPass(bool pass)
{
    m_startupPass = pass;
    emit flagsChanged();
}

void AppCore::addTimer(const QString& name, int intervalMs)
{
    // The table owns the timer under its name; the order list holds the names that mayClose stops.
    m_timerTable.emplace(name, m_timers.createTimer(name, intervalMs));
    m_timerOrder << name;
}

void AppCore::createTimers()
{
    // The scan and filter timers run in the link operations, with the steps;
    // the core holds the window's own.
    m_timerOrder << TTimeOutScan << FilterTimer;
    // Only these two timers are made here; the two names listed above are found by timer() through
    // the link operations.
    addTimer(TRefreshScroll, 100);
    addTimer(BlinkTimer, 1000);
}

StepTimer* AppCore::timer(const QString& name) const
{
    const auto it = m_timerTable.find(name);
    if (it != m_timerTable.end())
        return it->second.get();
    // Names not in the core's own table are asked of the link operations; the result is nullptr
    // when there are none.
    return m_link ? m_link->timer(name) : nullptr;
}

void AppCore::applyTimeOuts(int protocolMs, int readMs, int writeMs)
{
    m_timeOuts.protocolMs = protocolMs;
    m_timeOuts.readMs = readMs;
    m_timeOuts.writeMs = writeMs;
    // The bus links take them when their next operation starts.
    if (m_link)
        m_link->applyTimeOuts();
}

LinkTimeOuts AppCore::linkTimeOuts() const
{
    LinkTimeOuts timeOuts = m_timeOuts;
    // replyPaced is read from the settings at each call rather than stored with the time-outs.
    timeOuts.replyPaced = m_settings->aReplyPaced;
    return timeOuts;
}

QString AppCore::speedLine(int protocolTimeOutMs)
{
    // Example: 250 gives the MBUS line and 400 the HLMBUS one, while 150 or 1000 give an empty
    // text, which windowShown does not log.
    if (protocolTimeOutMs >= 200 && protocolTimeOutMs <= 299)
        return QStringLiteral("MBUS USB speed is set!");
    if (protocolTimeOutMs >= 300 && protocolTimeOutMs <= 499)
        return QStringLiteral("HLMBUS USB speed is set!");
    if (protocolTimeOutMs >= 500 && protocolTimeOutMs <= 999)
        return QStringLiteral("RS232 speed is set!");
    return {};
}

QString AppCore::bugReportBody() const
{
    return QStringLiteral("VEK02. Version ") + appVersion() + QStringLiteral("; ") + appBitness();
}

bool AppCore::sendBugReportAutomatically() const
{
    return m_settings->aSendReport;
}

void AppCore::setSendBugReport(bool automatic)
{
    // Goes through the settings dialog model, which is made here if needed.
    settingsDialog().setSendReport(automatic);
}

void AppCore::readSettings()
{
    readMainWindowSettings(settingsFilePath(), *m_settings);
}

void AppCore::startUp()
{
    // Settings are read before the time-outs are applied, so the values from the file are used.
    // The options signal comes last, so listeners see the loaded values.
    readSettings();
    applyTimeOuts(m_settings->TimeOutProtokol, m_settings->TimeOutRead, m_settings->TimeOutWrite);
    timer(BlinkTimer)->start();
    emit bugReportOptionsChanged();
}

void AppCore::windowShown()
{
    // fillFolderList returns the active-folder setting that the folder is then opened with.
    const QString folderSetting = settingsDialog().fillFolderList();
    settingsDialog().fillReportList(true);

    const QString speed = speedLine(m_timeOuts.protocolMs);
    if (!speed.isEmpty())
        m_log.append(speed);

    // UniqueConnection keeps a second windowShown from connecting refreshFolder twice.
    connect(&settingsDialog(), &SettingsDialogModel::refreshFileListRequested, this, &AppCore::refreshFolder,
            Qt::UniqueConnection);
    openActiveFolder(folderSetting);
}

QString AppCore::activeFolderPath() const
{
    return m_tables->state().activeFolderPath;
}

void AppCore::openActiveFolder(const QString& activeFolderSetting)
{
    m_activeFolderSetting = activeFolderSetting;
    m_tables->setActiveFolder(m_programFolder, m_activeFolderSetting);
    m_tables->fillAndSelectVekTable();
}

void AppCore::refreshFolder()
{
    // A refresh is ignored while a folder is loading; otherwise the folder comes from
    // aVTDFolderPath.
    if (m_loadingInProgress)
        return;
    m_activeFolderSetting = m_settings->aVTDFolderPath;
    m_tables->refreshFolder(m_programFolder, m_activeFolderSetting);
}

bool AppCore::mayClose()
{
    // Closing is refused while a load or a download runs, and the running thread is named in the
    // log.
    if (m_loadingInProgress || m_downloadInProgress) {
        const quint64 thread = m_loadingInProgress ? m_loadingThreadId : m_downloadThreadId;
        m_log.append(QStringLiteral("> Operation running! [th%1]").arg(thread));
        return false;
    }
    // Settings are written, without a message, only when no settings file exists yet.
    if (!QFileInfo(settingsFilePath()).isFile())
        writeSettings(false);
    for (const QString& name : m_timerOrder)
        timer(name)->stop();
    if (m_link)
        m_link->stopTimers();
    m_timeElapsed->stop();
    m_timeOut->stop();
    return true;
}

void AppCore::collectSettings()
{
    m_settings->TimeOutProtokol = m_timeOuts.protocolMs;
    m_settings->TimeOutRead = m_timeOuts.readMs;
    m_settings->TimeOutWrite = m_timeOuts.writeMs;
}

bool AppCore::writeSettings(bool withMessage)
{
    // The current time-outs are copied into the settings first, so the file holds the values in
    // use.
    collectSettings();
    QString error;
    if (!::writeSettings(settingsFilePath(), *m_settings, &error)) {
        // A failed write is reported by signal, and no confirmation is shown.
        emit unexpectedError(error);
        return false;
    }
    if (withMessage)
        m_questions.confirmation(QStringLiteral("Settings are sucessfully saved!"));
    return true;
}

void AppCore::startupUpdateCheckEnded()
{
    // Acts only during the start-up pass and then ends it, so a second call does nothing.
    if (!m_startupPass)
        return;
    if (m_newVersionStarted) {
        emit closeRequested();
    } else {
        emit startupFinished();
    }
    setStartupPass(false);
}

WindowState AppCore::windowState()
{
    WindowState in;
    in.selectedReaderStatus = m_tables->selectedReaderStatus();
    in.cardTableEmpty = m_tables->tblCards().isEmpty();
    // The inactive folder is searched for a VTD file only when the card table has cards.
    in.inactiveFolderHasVtd = !in.cardTableEmpty && folderHoldsVtdFile(m_tables->inactiveFolder());
    // The bus follows the working port. A scan closes that port and leaves
    // the readers' status as it was: the bus is then the one the scan found,
    // which the next operation opens the port on.
    in.busBaudRate = m_link->busBaudRate();
    in.runningOperation = m_link->runningOperation();
    in.runningSerial = m_link->operationTargetSerial();
    in.shownSerial = m_tables->workspace().selectedSerial();
    in.readCardsSavable = m_link->isReadResultSavable(ReadResult::Cards);
    in.readCardsAndFunctionsSavable = m_link->isReadResultSavable(ReadResult::CardsAndFunctions);
    in.paramsWaiting = m_link->areParamsPending();
    // Run details are filled only while an operation runs, with the elapsed time taken from the
    // run.
    if (const RunProgress& run = m_link->runProgress(); run.isRunning()) {
        in.run = run.current();
        in.run->elapsedMs = run.elapsedMs();
    }
    in.folderLoading = loadingInProgress();
    in.updateDownloading = downloadInProgress();
    in.activeFolderSetting = activeFolderSetting();
    return in;
}

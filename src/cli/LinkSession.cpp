/*
 * Builds and drives the application core for one bus command. The constructor sets up the log, a
 * temporary program folder whose settings name the given port, and the time-outs. The methods that
 * wait on the core run a local QEventLoop until the matching signal arrives. New reader files are
 * made in a scratch folder and moved into the folder after an operation ends. A reader's file in
 * the folder stays locked through m_fileLock until the session is destroyed.
 */
#include "cli/LinkSession.h"

#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "core/ReaderFileLock.h"
#include "core/ReaderWorkspace.h"
#include "data/SameSerialFiles.h"
#include "settings/AppSettings.h"
#include "files/ActiveFolder.h"
#include "files/DataFileName.h"
#include "link/QtSerialPort.h"
#include "link/StepTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <utility>

namespace {

// The step timer names WaitCountingTimers counts, so waitedMs covers only these steps.
QSet<QString> countedTimerNames()
{
    const QStringList names = stepTimerNames();
    return QSet<QString>(names.begin(), names.end());
}

} // namespace

LinkSession::LinkSession(const QString& command, const LinkOptions& options, QTextStream& err,
                         const SerialPortFactory& ports)
    : m_command(command), m_options(options), m_err(err), m_timers(m_qtTimers, countedTimerNames())
{
    if (options.logFile.isEmpty()) {
        m_log.setStream(&m_err);
    } else {
        m_logFile.setFileName(options.logFile);
        if (!m_logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            // A log file that cannot be opened clears m_ready, but setup goes on; isReady reports
            // the failure.
            m_ready = fail(options.logFile + QStringLiteral(": ") + m_logFile.errorString());
        } else {
            m_logStream.setDevice(&m_logFile);
            m_log.setStream(&m_logStream);
        }
    }

    m_questions.answerYes = options.yes;
    if (!m_programFolder.isValid()) {
        m_ready = fail(QStringLiteral("no temporary folder: ") + m_programFolder.errorString());
        // This returns before m_core exists, so the caller must check isReady before calling
        // anything that reaches the core.
        return;
    }
    // The program folder is temporary, so the settings written below go into a throwaway settings
    // file.
    m_core = std::make_unique<AppCore>(m_programFolder.path(), m_timers, m_questions, nullptr, ports);
    QObject::connect(&m_core->log(), &OperationLog::lineAppended,
                     [this](const QString& line) { m_log.appendLine(line); });
    QObject::connect(m_core.get(), &AppCore::unexpectedError,
                     [this](const QString& message) { m_err << m_command << ": " << message << '\n'; });
    // The port given is the one in the box and the one the interface was last found on.
    AppSettings& settings = m_core->settings();
    settings.aExtraPorts = {options.port};
    settings.aReplyPaced = options.timeOuts.replyPaced;
    QString error;
    if (!writeLastPort(m_core->settingsFilePath(), options.port, &error))
        m_ready = fail(error);
    m_core->applyTimeOuts(options.timeOuts.protocolMs, options.timeOuts.readMs, options.timeOuts.writeMs);
    link().portBoxOpening(); // the box holds the port given, and it is selected
}

LinkSession::~LinkSession()
{
    // The core is destroyed first, while the file lock, the temporary folders and the log it
    // writes to still exist. Without this line the lock, declared after m_core, would be released
    // before the core.
    m_core.reset();
}

LinkOperations& LinkSession::link()
{
    return m_core->link();
}

ReaderWorkspace& LinkSession::workspace()
{
    return m_core->tables().workspace();
}

bool LinkSession::fail(const QString& problem)
{
    m_err << m_command << ": " << problem << '\n';
    return false;
}

bool LinkSession::hasOneFile(qint32 serial)
{
    const QString refusal = sameSerialRefusal(workspace().readers(), serial);
    // An empty refusal means at most one file carries the serial; otherwise fail reports the
    // refusal and returns false.
    return refusal.isEmpty() || fail(refusal);
}

bool LinkSession::findInterface()
{
    if (m_options.bus) {
        link().assumeBus(*m_options.bus);
        return true;
    }
    QEventLoop loop;
    bool found = false;
    QObject::connect(&link(), &LinkOperations::scanFinished, &loop, [&](bool f) {
        found = f;
        loop.quit();
    });
    link().scanForInterface();
    // The scan may end inside scanForInterface itself, so exec runs only while the scan is still
    // going; a signal already emitted would otherwise leave the loop waiting forever.
    if (link().isScanRunning())
        loop.exec();
    if (!found)
        return fail(QStringLiteral("no bus interface answers on ") + m_options.port);
    return true;
}

bool LinkSession::openPort()
{
    if (!link().openWorkingPort())
        return fail(QStringLiteral("cannot open port ") + m_options.port);
    return true;
}

bool LinkSession::loadFolder(const QString& folder)
{
    const QString path = QFileInfo(folder).absoluteFilePath();
    // A relative folder is resolved against the current folder first.
    if (!QFileInfo(path).isDir())
        return fail(QDir::toNativeSeparators(path) + QStringLiteral(": no such folder"));
    // The core's own active folder, loaded as the window loads it.
    CoreTables& tables = m_core->tables();
    tables.setActiveFolder(path, QString());
    QEventLoop loop;
    QObject::connect(&tables.activeFolder(), &ActiveFolder::loadingFinished, &loop, &QEventLoop::quit);
    tables.fillAndSelectVekTable();
    // As in findInterface, the loop runs only while the folder is still loading.
    if (tables.activeFolder().loadingInProgress())
        loop.exec();
    return true;
}

bool LinkSession::prepareReader(bool store)
{
    if (!m_options.serial)
        return fail(QStringLiteral("--serial is needed"));
    const qint32 serial = *m_options.serial;
    if (store) {
        if (!loadFolder(m_options.folder) || !hasOneFile(serial))
            return false;
        // An existing file is locked at once, and a null lock, already reported on err, fails the
        // call.
        if (workspace().selectReader(serial)) {
            m_fileLock = lockReaderFile(serial);
            return m_fileLock != nullptr;
        }
        // The new file goes into the folder once the reader has answered:
        // a serial that no reader has must not leave a file behind.
        m_newFileFolder = workspace().state().activeFolderPath;
    }
    if (!m_scratch.isValid())
        return fail(QStringLiteral("no temporary folder: ") + m_scratch.errorString());
    workspace().setActiveFolder(m_scratch.path());
    if (!link().addFoundReader(serial))
        return fail(link().lastLogLine());
    return true;
}

bool LinkSession::keepNewReaderFile()
{
    // std::exchange clears the pending folder, so only the first call after prepareReader moves a
    // file; later calls return true at once.
    const QString folder = std::exchange(m_newFileFolder, QString());
    if (folder.isEmpty())
        return true;
    const QString made = workspace().state().currentFilePath();
    const QString name = QFileInfo(made).fileName();
    // A file of that name made meanwhile, in any letter case, is not replaced.
    if (const QString existing = existingNameIgnoringCase(folder, name); !existing.isEmpty())
        return fail(QDir::toNativeSeparators(folder + existing) +
                    QStringLiteral(": exists already; the reader's new file is not kept"));
    QFile source(made);
    // Written whole under a name no reader file has, then renamed: the
    // rename does not replace a file that appeared in between.
    QTemporaryFile part(folder + QStringLiteral(".new-reader-XXXXXX"));
    // The chain stops at the first failing step, and comparing the bytes written with the source
    // size catches a partial write.
    if (!source.open(QIODevice::ReadOnly) || !part.open() || part.write(source.readAll()) != source.size() ||
        !part.flush() || !part.rename(folder + name))
        return fail(QDir::toNativeSeparators(folder + name) +
                    QStringLiteral(": the reader's new file cannot be made: ") + part.errorString());
    // Keeps the renamed file when part goes out of scope.
    part.setAutoRemove(false);
    // What the command stores from here on (the read cards it saves) goes
    // into that file, under its lock like every change of a reader's file.
    workspace().setActiveFolder(folder);
    // The new file gets the same writer lock as an existing one, held in m_fileLock until the
    // session ends.
    m_fileLock = std::make_unique<vtd::WriterLock>(folder + name);
    if (!m_fileLock->acquire([this](const QString& line) { m_log.appendLine(line); }))
        return fail(m_fileLock->error());
    return true;
}

std::unique_ptr<vtd::WriterLock> LinkSession::lockReaderFile(qint32 serial, QString* problem)
{
    QString why;
    auto lock = lockReaderDataFile(workspace(), serial, [this](const QString& line) { m_log.appendLine(line); },
                                   &why);
    // When problem is given, the reason goes only there; without it, a failure is reported on err.
    if (problem)
        *problem = why;
    else if (!lock)
        fail(why);
    return lock;
}

bool LinkSession::runOperation(const std::function<bool()>& start)
{
    QEventLoop loop;
    // The value is -1 while the operation runs, 0 when it finished and 1 when it stalled.
    int outcome = -1;
    QString reason;
    // The lambdas capture locals by reference, so both connections are cut before returning on
    // every path.
    auto finished = QObject::connect(&link(), &LinkOperations::operationFinished, &loop, [&] {
        outcome = 0;
        loop.quit();
    });
    auto stalled = QObject::connect(&link(), &LinkOperations::operationStalled, &loop,
                                    [&](const QString& why) {
                                        outcome = 1;
                                        reason = why;
                                        loop.quit();
                                    });
    QElapsedTimer wall;
    wall.start();
    // Reset so that waitedMs covers only this operation.
    m_timers.reset();
    if (!start()) {
        QObject::disconnect(finished);
        QObject::disconnect(stalled);
        return fail(QStringLiteral("the operation did not start: ") + link().lastLogLine());
    }
    // start may already have finished or stalled the operation, and in that case the loop is
    // skipped.
    if (outcome < 0)
        loop.exec();
    m_wallMs = wall.elapsed();
    m_waitedMs = m_timers.waitedMs();
    QObject::disconnect(finished);
    QObject::disconnect(stalled);
    if (outcome != 0)
        return fail(QStringLiteral("stopped: ") + reason);
    // Only an operation that ran to its end moves a pending new reader file into its folder; a
    // stalled one leaves the file in the scratch folder.
    return keepNewReaderFile();
}

std::optional<QStringList> LinkSession::search(int waitSeconds)
{
    QStringList found;
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    // The interval is in milliseconds: --wait 2 gives 2000, and the full hour allowed gives
    // 3,600,000, which fits in an int.
    quiet.setInterval(waitSeconds * 1000);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&link(), &LinkOperations::readerFound, &loop, [&](const QString& serial) {
        if (!found.contains(serial))
            found << serial;
        // Every answer, repeated or not, restarts the quiet time.
        quiet.start();
    });
    link().checkReaderStatus();
    // A port that is still closed after the status check is reported as one that cannot be opened.
    if (!link().isPortOpen()) {
        fail(QStringLiteral("cannot open port ") + m_options.port);
        return std::nullopt;
    }
    // The timer is started before the loop so that a search with no answers still ends: with 2
    // seconds, it returns an empty list after 2 s.
    quiet.start();
    loop.exec();
    return found;
}

void LinkSession::printStats(QTextStream& out) const
{
    out << "wall_ms=" << m_wallMs << " timer_ms=" << m_waitedMs << '\n';
}

bool LinkSession::prepareReaderCopy()
{
    if (!m_options.serial)
        return fail(QStringLiteral("--serial is needed"));
    if (!m_scratch.isValid())
        return fail(QStringLiteral("no temporary folder: ") + m_scratch.errorString());
    if (!loadFolder(m_options.folder) || !hasOneFile(*m_options.serial))
        return false;
    if (!workspace().selectReader(*m_options.serial))
        return fail(QStringLiteral("no data file of reader %1").arg(*m_options.serial));
    const QString original = workspace().state().currentFilePath();
    const QString copy = QDir(m_scratch.path()).filePath(QFileInfo(original).fileName());
    // QFile::copy does not overwrite, so an existing file of that name in the scratch folder makes
    // this step fail.
    if (!QFile::copy(original, copy))
        return fail(QDir::toNativeSeparators(original) + QStringLiteral(": cannot be copied"));
    // The scratch folder is then loaded in place of the folder, so the selected reader's file is
    // the copy.
    return loadFolder(m_scratch.path()) && workspace().selectReader(*m_options.serial);
}

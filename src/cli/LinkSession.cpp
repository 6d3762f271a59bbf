#include "cli/LinkSession.h"

#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "files/ActiveFolder.h"
#include "files/FolderWatch.h"
#include "link/PortScan.h"
#include "link/QtSerialPort.h"
#include "link/StepTimers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

namespace {

QSet<QString> stepTimerNames()
{
    QSet<QString> names;
    for (int i = 0; i < StepTimerCount; ++i)
        names << StepTimers::name(static_cast<StepTimerId>(i));
    return names;
}

} // namespace

LinkSession::LinkSession(const QString& command, const LinkOptions& options, QTextStream& err)
    : m_command(command), m_options(options), m_err(err), m_timers(m_qtTimers, stepTimerNames())
{
    if (options.logFile.isEmpty()) {
        m_log.stream = &m_err;
    } else {
        m_logFile.setFileName(options.logFile);
        if (!m_logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            m_ready = fail(options.logFile + QStringLiteral(": ") + m_logFile.errorString());
        } else {
            m_logStream.setDevice(&m_logFile);
            m_log.stream = &m_logStream;
        }
    }

    m_questions.answerYes = options.yes;
    FilesHooks filesHooks;
    filesHooks.reportError = [this](const QString& message) { m_err << m_command << ": " << message << '\n'; };
    m_ws = std::make_unique<ReaderWorkspace>(m_log, m_questions, filesHooks);

    LinkHooks hooks;
    const QString port = options.port;
    hooks.systemPortNames = [] { return QStringList(); };
    hooks.extraPorts = [port] { return QStringList{port}; };
    hooks.lastPortName = [port] { return port; };
    hooks.timeOuts = [t = options.timeOuts] { return t; };
    m_link = std::make_unique<LinkOperations>(std::make_unique<QtSerialPort>(), std::make_unique<QtSerialPort>(),
                                              m_timers, m_questions, m_log, *m_ws, hooks);
    m_link->cbPortDropDown(); // the box holds the port given, and it is selected
}

LinkSession::~LinkSession()
{
    m_folder.reset();
    m_link.reset();
    m_ws.reset();
}

bool LinkSession::fail(const QString& problem)
{
    m_err << m_command << ": " << problem << '\n';
    return false;
}

bool LinkSession::findInterface()
{
    if (m_options.bus) {
        m_link->assumeBus(*m_options.bus);
        return true;
    }
    QEventLoop loop;
    bool found = false;
    QObject::connect(m_link.get(), &LinkOperations::scanFinished, &loop, [&](bool f) {
        found = f;
        loop.quit();
    });
    m_link->btnScanPortClick();
    if (m_link->portScan().isRunning())
        loop.exec();
    if (!found)
        return fail(QStringLiteral("no bus interface answers on ") + m_options.port);
    return true;
}

bool LinkSession::openPort()
{
    if (!m_link->openWorkingPort())
        return fail(QStringLiteral("cannot open port ") + m_options.port);
    return true;
}

bool LinkSession::loadFolder(const QString& folder)
{
    const QString path = QFileInfo(folder).absoluteFilePath();
    if (!QFileInfo(path).isDir())
        return fail(QDir::toNativeSeparators(path) + QStringLiteral(": no such folder"));
    m_folder = std::make_unique<ActiveFolder>(m_ws->files(), LoadingHooks{}, createFolderWatch());
    m_folder->setActiveFolder(path, QString());
    QEventLoop loop;
    QObject::connect(m_folder.get(), &ActiveFolder::loadingFinished, &loop, &QEventLoop::quit);
    m_folder->FillAndSelectVEKTable();
    if (m_folder->LoadingInProgress())
        loop.exec();
    return true;
}

bool LinkSession::prepareReader(bool store)
{
    if (!m_options.serial)
        return fail(QStringLiteral("--serial is needed"));
    const qint32 serial = *m_options.serial;
    if (store) {
        if (!loadFolder(m_options.folder))
            return false;
        if (m_ws->selectReader(serial))
            return true;
    } else {
        if (!m_scratch.isValid())
            return fail(QStringLiteral("no temporary folder: ") + m_scratch.errorString());
        m_ws->setActiveFolder(m_scratch.path());
    }
    if (!m_link->addFoundReader(serial))
        return fail(m_link->lastLogLine());
    return true;
}

bool LinkSession::runOperation(const std::function<bool()>& start)
{
    QEventLoop loop;
    int outcome = -1;
    QString reason;
    auto finished = QObject::connect(m_link.get(), &LinkOperations::operationFinished, &loop, [&] {
        outcome = 0;
        loop.quit();
    });
    auto stalled = QObject::connect(m_link.get(), &LinkOperations::operationStalled, &loop,
                                    [&](const QString& why) {
                                        outcome = 1;
                                        reason = why;
                                        loop.quit();
                                    });
    QElapsedTimer wall;
    wall.start();
    m_timers.reset();
    if (!start()) {
        QObject::disconnect(finished);
        QObject::disconnect(stalled);
        return fail(QStringLiteral("the operation did not start: ") + m_link->lastLogLine());
    }
    if (outcome < 0)
        loop.exec();
    m_wallMs = wall.elapsed();
    m_waitedMs = m_timers.waitedMs();
    QObject::disconnect(finished);
    QObject::disconnect(stalled);
    if (outcome != 0)
        return fail(QStringLiteral("stopped: ") + reason);
    return true;
}

std::optional<QStringList> LinkSession::search(int waitSeconds)
{
    QStringList found;
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    quiet.setInterval(waitSeconds * 1000);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(m_link.get(), &LinkOperations::readerFound, &loop, [&](const QString& serial) {
        if (!found.contains(serial))
            found << serial;
        quiet.start();
    });
    m_link->btnFindVEKClick();
    if (!m_link->port().isOpen()) {
        fail(QStringLiteral("cannot open port ") + m_options.port);
        return std::nullopt;
    }
    quiet.start();
    loop.exec();
    return found;
}

void LinkSession::printStats(QTextStream& out) const
{
    out << "wall_ms=" << m_wallMs << " timer_ms=" << m_waitedMs << '\n';
}

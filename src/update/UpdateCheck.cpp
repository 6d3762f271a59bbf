/*
 * Runs an update check from the main thread around an UpdateDownloadThread. checkForNewVersion
 * marks a download as in progress in AppCore, removes a leftover file and restarts the timer. It
 * reads the password asynchronously when a user is set, and then startThread copies the settings
 * into a DownloadJob and starts the thread. The thread's log and progress signals arrive through
 * blocking queued connections. When the thread finishes, reportDownloadThreadTerminated collects
 * its results, resets AppCore's state and lets the start-up go on. m_thread and m_readingPassword
 * together tell whether a check is running.
 */
#include "update/UpdateCheck.h"

#include "common/SelfUpdateLine.h"

#include "core/AppCore.h"
#include "update/SecretStore.h"
#include "update/UpdateSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

UpdateCheck::UpdateCheck(AppCore& core, SecretStore* secrets, QObject* parent)
    : QObject(parent), m_core(core), m_secrets(secrets),
      m_startProgram([](const QString& program) { return QProcess::startDetached(program, {}); })
{
}

UpdateCheck::UpdateCheck(AppCore& core, std::unique_ptr<SecretStore> secrets, QObject* parent)
    : UpdateCheck(core, secrets.get(), parent)
{
    // Delegation has already stored the raw pointer, so m_secrets points into the store owned
    // here.
    m_ownSecrets = std::move(secrets);
}

UpdateCheck::~UpdateCheck()
{
    if (!m_thread)
        return;
    // Nothing may wait for this object any more: the thread's hand-overs go
    // nowhere, and it stops at its next transfer step. A hand-over already
    // posted is dropped, which releases the thread waiting on it.
    disconnect(m_thread, nullptr, this, nullptr);
    m_thread->requestInterruption();
    // Events are removed on every 10 ms turn, so a hand-over posted between two waits is dropped
    // as well.
    while (!m_thread->wait(10))
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    delete m_thread;
}

void UpdateCheck::checkForNewVersion()
{
    // A request made while a download runs is ignored.
    if (m_core.downloadInProgress())
        return;
    m_core.setDownloadInProgress(true);
    m_core.setNewVersionStarted(false);
    // The file named after the executable with a leading underscore in the program folder is
    // removed before every check.
    QFile::remove(QDir(m_core.programFolder()).filePath(QLatin1Char('_') + m_core.exeFileName()));
    m_core.timeElapsed().reset();
    m_core.timeElapsed().start();

    const UpdateSettings settings = loadUpdateSettings(m_core.settingsFilePath());
    // Without a user or a store, the thread starts at once with an empty password.
    if (settings.user.isEmpty() || !m_secrets) {
        startThread({});
        return;
    }
    m_readingPassword = true;
    // The store calls back later; if this object has been deleted by then, the QPointer is null
    // and the callback does nothing.
    QPointer<UpdateCheck> self(this);
    m_secrets->read(settings.passwordKey(), [self](const QString& password, const QString&) {
        // A password that cannot be read is sent empty; the server's answer says the rest.
        if (!self)
            return;
        self->m_readingPassword = false;
        self->startThread(password);
    });
}

void UpdateCheck::startupCheck()
{
    // Said once at start-up, in the words the About window shows.
    m_core.log().append(QStringLiteral("> ") + selfUpdateLine(m_core.selfUpdateAllowed()));
    if (!loadUpdateSettings(m_core.settingsFilePath()).baseUrl.isEmpty()) {
        checkForNewVersion();
        return;
    }
    m_core.log().append(QStringLiteral("> No update server set: no update check at start-up."));
    // This is the start-up's continuation when no server is set; otherwise
    // reportDownloadThreadTerminated calls it after the download.
    m_core.startupUpdateCheckEnded();
}

void UpdateCheck::startThread(const QString& password)
{
    // The settings are loaded again after the password read, so a change made in between reaches
    // the job.
    const UpdateSettings settings = loadUpdateSettings(m_core.settingsFilePath());
    DownloadJob job;
    job.baseUrl = settings.baseUrl;
    job.user = settings.user;
    job.password = password;
    job.appVersion = m_core.appVersion();
    job.exeFileName = m_core.exeFileName();
    job.programFolder = m_core.programFolder();
    job.selfUpdateAllowed = m_core.selfUpdateAllowed();
    job.extraCaCertificates = m_extraCa;
    job.connectTimeoutMs = m_connectTimeoutMs;
    job.startProgram = m_startProgram;

    m_thread = new UpdateDownloadThread(std::move(job));
    // The thread waits at each hand-over until the main thread has taken it.
    connect(m_thread, &UpdateDownloadThread::threadNumberKnown, this,
            [this](quint64 number) { m_core.setDownloadInProgress(true, number); }, Qt::BlockingQueuedConnection);
    connect(m_thread, &UpdateDownloadThread::hMsg, this, [this](const QString& line) { m_core.log().append(line); },
            Qt::BlockingQueuedConnection);
    connect(m_thread, &UpdateDownloadThread::hpbMax, this, &UpdateCheck::progressMaxChanged,
            Qt::BlockingQueuedConnection);
    connect(m_thread, &UpdateDownloadThread::hpbPosition, this, &UpdateCheck::progressPositionChanged,
            Qt::BlockingQueuedConnection);
    // Not blocking: the thread finishes without waiting for the end handler, which runs later on
    // the main thread.
    connect(m_thread, &QThread::finished, this, &UpdateCheck::reportDownloadThreadTerminated);
    m_thread->start();
}

void UpdateCheck::reportDownloadThreadTerminated()
{
    // Waiting makes sure the thread's run has returned before its results are read.
    m_thread->wait();
    const quint64 number = m_thread->threadNumber();
    const bool started = m_thread->newVersionStarted();
    // deleteLater, because this slot runs in answer to the thread's own finished signal.
    m_thread->deleteLater();
    m_thread = nullptr;

    m_core.log().append(QStringLiteral("> Download completed. [th%1]").arg(number));
    m_core.setNewVersionStarted(started);
    m_core.setDownloadInProgress(false);
    m_core.timeElapsed().stop();
    m_core.timeElapsed().reset();
    emit finished();
    // finished is emitted before the start-up goes on.
    m_core.startupUpdateCheckEnded();
}

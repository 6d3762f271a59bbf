/*
 * Runs the update check on its own thread. run() first tries a plain TCP connection to the update
 * server's host. It then fetches the version file and compares its version number with the running
 * one. Only when the server's number is higher does it download the executable into the program
 * folder under a "_" prefix. fetch() performs every HTTP GET with the one QNetworkAccessManager
 * made in run(). It waits in a local event loop, reports progress through hpbMax and hpbPosition,
 * and aborts when interruption is requested. Results leave only as hMsg lines and
 * m_newVersionStarted.
 */
#include "update/UpdateDownloadThread.h"

#include "files/CurrentThreadNumber.h"
#include "update/NetworkErrorLine.h"
#include "update/StartDecision.h"
#include "update/VersionFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTimer>

namespace {
// Passed to setMaximumRedirectsAllowed; a chain of more redirects than this ends the reply with an
// error.
constexpr int kMaxRedirects = 5;
// How often, in milliseconds, fetch checks for an interruption request while it waits, so a stop
// request takes up to this long to abort the reply.
constexpr int kInterruptPollMs = 100;
} // namespace

UpdateDownloadThread::UpdateDownloadThread(DownloadJob job, QObject* parent) : QThread(parent), m_job(std::move(job)) {}

void UpdateDownloadThread::run()
{
    // Recorded first, so threadNumber() is valid as soon as the thread runs; listeners also get it
    // through threadNumberKnown.
    m_threadNumber = currentThreadNumber();
    emit threadNumberKnown(m_threadNumber);
    emit hMsg(QStringLiteral("> Downloading files. [th%1]").arg(m_threadNumber));
    // A bare TCP connect bounded by connectTimeoutMs, so an unreachable host ends the run without
    // waiting for the much longer transfer timeout.
    if (!connectionTest()) {
        emit hMsg(QStringLiteral("> Net connection failed."));
        return;
    }
    // Made on the thread that executes run(), so its replies are processed by the event loop
    // inside fetch; both fetches share it, and it goes when run returns.
    QNetworkAccessManager nam;
    VersionFile versionFile;
    // versionFile is filled here and handed on to download, which checks the executable against
    // it.
    if (!newVersionAvailable(nam, versionFile)) {
        emit hMsg(QStringLiteral("> No new version found."));
        return;
    }
    download(nam, versionFile);
}

bool UpdateDownloadThread::connectionTest()
{
    // Only host and port are taken from baseUrl; a URL without a host, such as an empty baseUrl,
    // fails before any socket exists.
    const QUrl base(m_job.baseUrl);
    if (!base.isValid() || base.host().isEmpty())
        return false;
    const bool https = base.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    QTcpSocket socket;
    socket.connectToHost(base.host(), quint16(base.port(https ? 443 : 80)));
    const bool reached = socket.waitForConnected(m_job.connectTimeoutMs);
    // The socket only proves the host is reachable; abort drops it at once without a graceful
    // close.
    socket.abort();
    return reached;
}

UpdateDownloadThread::Fetched UpdateDownloadThread::fetch(QNetworkAccessManager& nam, const QUrl& url)
{
    QNetworkRequest request(url);
    // Basic authentication goes with the first request, and only where it is
    // encrypted. A redirect carries the request's headers along, so an
    // authenticated request follows redirects only within its origin (scheme,
    // host and port): the password never goes to another server.
    const bool authenticated = !m_job.user.isEmpty() && channelMayStart(url);
    // Without authentication any redirect is followed except one from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         authenticated ? QNetworkRequest::SameOriginRedirectPolicy
                                       : QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // The reply is aborted when no data is exchanged for this many milliseconds, not when the
    // whole download takes longer.
    request.setTransferTimeout(m_job.transferTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("VEK02/") + m_job.appVersion);
    if (authenticated)
        request.setRawHeader("Authorization",
                             "Basic " + (m_job.user + QLatin1Char(':') + m_job.password).toUtf8().toBase64());
    // Starts from the process default so the system's authorities stay trusted; the job's
    // certificates are only added to them.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!m_job.extraCaCertificates.isEmpty())
        tls.addCaCertificates(m_job.extraCaCertificates);
    request.setSslConfiguration(tls);

    QNetworkReply* reply = nam.get(request);
    bool started = false;
    // The reply is the connection's context, so the lambda goes with the reply; started lives on
    // this frame, which outlives it. The first report sets the bar's maximum, and an unknown size
    // (total -1) becomes 0.
    connect(reply, &QNetworkReply::downloadProgress, reply, [this, &started](qint64 received, qint64 total) {
        if (!started) {
            started = true;
            emit hpbMax(std::max<qint64>(0, total));
        }
        emit hpbPosition(received);
    });
    QEventLoop loop;
    // finished quits the loop both for a normal end and for an abort from the interrupt timer.
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer interrupt;
    interrupt.setInterval(kInterruptPollMs);
    // The thread sits inside loop.exec and has no other point at which to notice
    // requestInterruption; abort ends the reply with an error, whose finished signal quits the
    // loop.
    connect(&interrupt, &QTimer::timeout, reply, [this, reply] {
        if (isInterruptionRequested())
            reply->abort();
    });
    interrupt.start();
    // A reply that already finished would never emit finished again, and exec would then wait
    // forever.
    if (!reply->isFinished())
        loop.exec();
    // Resets the bar after each fetch, whether it succeeded or not.
    emit hpbPosition(0);

    Fetched result;
    // After redirects, url() is the address the body actually came from; download passes it to
    // decideStart as finalUrl.
    result.finalUrl = reply->url();
    // 0 when no HTTP response arrived at all, because toInt of an empty QVariant gives 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError) {
        result.ok = true;
        result.body = reply->readAll();
    } else {
        result.errorLine = networkErrorLine(reply->error(), status, reply->errorString());
    }
    // Deleting the reply also drops both lambdas connected with it as their context.
    delete reply;
    return result;
}

bool UpdateDownloadThread::newVersionAvailable(QNetworkAccessManager& nam, VersionFile& versionFile)
{
    emit hMsg(QStringLiteral("> Checking version..."));
    // kVersionFilePath begins with a slash, and baseUrl has none at its end, so the two join with
    // exactly one.
    const Fetched fetched = fetch(nam, QUrl(m_job.baseUrl + kVersionFilePath));
    if (!fetched.ok) {
        emit hMsg(fetched.errorLine);
        return false;
    }
    versionFile = parseVersionFile(QString::fromUtf8(fetched.body));
    // Both versions go through the same conversion: "3.1" on the server against "3.0" here
    // compares 31 with 30.
    const VersionNumberResult remote = versionFileNumber(versionFile.version);
    const VersionNumberResult local = versionFileNumber(m_job.appVersion);
    if (!remote.ok || !local.ok) {
        // When both conversions fail, only the remote error is shown.
        emit hMsg(QStringLiteral("> Error: ") + (remote.ok ? local.error : remote.error));
        return false;
    }
    // An equal or lower server number means no update; "3.10" is 310 and so is newer than "3.9" at
    // 39.
    return local.value < remote.value;
}

void UpdateDownloadThread::download(QNetworkAccessManager& nam, const VersionFile& versionFile)
{
    emit hMsg(QStringLiteral("> New version ") + versionFile.version + QStringLiteral(" found."));
    if (!m_job.selfUpdateAllowed) {
        emit hMsg(QStringLiteral("> New version not installed: the program folder is not writable."));
        return;
    }
    const QUrl executableUrl(m_job.baseUrl + kExecutableFolder + m_job.exeFileName);
    // An http address is refused before any byte of the executable is fetched.
    if (!channelMayStart(executableUrl)) {
        emit hMsg(QStringLiteral("> New version not downloaded: the update server is reached over http; "
                                 "a new version is downloaded and started only over https."));
        return;
    }
    emit hMsg(QStringLiteral("> Downloading. Please wait..."));
    const Fetched fetched = fetch(nam, executableUrl);
    if (!fetched.ok) {
        emit hMsg(fetched.errorLine);
        return;
    }
    // The download lands beside the program under a "_" prefix, so the running executable is left
    // untouched: folder "/opt/p" and "p" give "/opt/p/_p".
    const QString path = QDir(m_job.programFolder).filePath(QLatin1Char('_') + m_job.exeFileName);
    QFile file(path);
    // Truncate drops a longer file left by an earlier attempt; a short write counts as a failure
    // like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(fetched.body) != fetched.body.size()
        || !file.flush()) {
        emit hMsg(QStringLiteral("> Error: ") + file.errorString());
        return;
    }
    file.close();
    // decideStart judges the bytes held in memory, which are exactly the bytes just written,
    // together with the address they came from.
    const StartDecision decision = decideStart(fetched.finalUrl, fetched.body, versionFile);
    if (decision != StartDecision::Start) {
        // A refused executable is removed again, so only accepted downloads stay in the folder.
        QFile::remove(path);
        emit hMsg(refusalLogLine(decision));
        return;
    }
    // Adds the owner's execute bits to the permissions the file already has, so the saved file can
    // be started where such bits are needed.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    emit hMsg(QStringLiteral("> New version saved in:"));
    emit hMsg(QDir::toNativeSeparators(m_job.programFolder + QLatin1Char('/')));
    // With no startProgram set, nothing is started and m_newVersionStarted stays false.
    if (m_job.startProgram && m_job.startProgram(path))
        m_newVersionStarted = true;
}

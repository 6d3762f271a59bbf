#pragma once
// The update thread: tests the connection to the update server, fetches the
// version file and, when it names a newer version, the executable into
// program folder + "_" + exeFileName, and starts it when it may be started
// (StartDecision.h). Every log line and progress value goes to the main
// thread through a blocking queued connection, so they arrive in order.
#include "update/VersionFile.h"

#include <QList>
#include <QSslCertificate>
#include <QThread>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

struct DownloadJob {
    QString baseUrl;       // scheme and host, no trailing separator
    QString user;          // basic authentication, sent over https only
    QString password;
    QString appVersion;    // appVersion
    QString exeFileName;   // exeFileName
    QString programFolder;
    bool selfUpdateAllowed = true;
    // Certificate authorities trusted besides the system's (tests only).
    QList<QSslCertificate> extraCaCertificates;
    int connectTimeoutMs = 5000;
    int transferTimeoutMs = 120000;
    // Starts the saved executable detached and without arguments; runs on the thread.
    std::function<bool(const QString& program)> startProgram;
};

// The paths on the update server, after the base address.
inline const QString kVersionFilePath = QStringLiteral("/nyxtasoftware/VEK/activeversion.txt");
inline const QString kExecutableFolder = QStringLiteral("/nyxtasoftware/VEK/");

class UpdateDownloadThread : public QThread {
    Q_OBJECT
public:
    explicit UpdateDownloadThread(DownloadJob job, QObject* parent = nullptr);

    // Valid once the thread has started.
    quint64 threadNumber() const { return m_threadNumber; }
    // Read after the thread has ended.
    bool newVersionStarted() const { return m_newVersionStarted; }

signals:
    void threadNumberKnown(quint64 number);
    void hMsg(const QString& line);
    void hpbMax(qint64 maximum);
    void hpbPosition(qint64 position);

protected:
    void run() override;

private:
    struct Fetched {
        bool ok = false;
        QByteArray body;
        QUrl finalUrl;
        QString errorLine;
    };

    bool connectionTest();
    Fetched fetch(QNetworkAccessManager& nam, const QUrl& url);
    // The version check; true when the server names a newer version.
    bool newVersionAvailable(QNetworkAccessManager& nam, VersionFile& versionFile);
    void download(QNetworkAccessManager& nam, const VersionFile& versionFile);

    DownloadJob m_job;
    quint64 m_threadNumber = 0;
    bool m_newVersionStarted = false;
};

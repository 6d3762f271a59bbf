#pragma once
// "New version" of the Functions menu (checkForNewVersion), also run at
// the end of the first loading at start-up: starts the update thread and, at
// its end (reportDownloadThreadTerminated), finishes the job and continues the
// start-up. Main thread only.
#include "core/UpdateService.h"
#include "update/UpdateDownloadThread.h"

#include <QObject>
#include <QPointer>
#include <memory>

class AppCore;
class SecretStore;

class UpdateCheck : public QObject, public UpdateService {
    Q_OBJECT
public:
    // `secrets` holds the server password; without one no password is sent.
    UpdateCheck(AppCore& core, SecretStore* secrets, QObject* parent = nullptr);
    // The same, owning its secret store.
    UpdateCheck(AppCore& core, std::unique_ptr<SecretStore> secrets, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // How a saved executable is started; QProcess::startDetached by default.
    void setStartProgram(std::function<bool(const QString&)> start) { m_startProgram = std::move(start); }
    // Certificate authorities trusted besides the system's: tests only.
    void setExtraCaCertificates(const QList<QSslCertificate>& certificates) { m_extraCa = certificates; }
    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms; }

    void checkForNewVersion();
    void check() override { checkForNewVersion(); }
    // Without an update server in the settings the start-up does not try to
    // reach one: one log line says so and the start-up goes on.
    void startupCheck() override;
    bool isRunning() const { return m_thread != nullptr || m_readingPassword; }

signals:
    void progressMaxChanged(qint64 maximum);
    void progressPositionChanged(qint64 position);
    // The end handler has run.
    void finished();

private:
    void startThread(const QString& password);
    void reportDownloadThreadTerminated();

    AppCore& m_core;
    std::unique_ptr<SecretStore> m_ownSecrets;
    SecretStore* m_secrets;
    std::function<bool(const QString&)> m_startProgram;
    QList<QSslCertificate> m_extraCa;
    int m_connectTimeoutMs = 5000;
    bool m_readingPassword = false;
    UpdateDownloadThread* m_thread = nullptr; // MyDownloadThread
};

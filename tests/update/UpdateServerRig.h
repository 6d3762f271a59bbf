#pragma once
// An update server on the loopback interface, over plain http or over https
// with a certificate of the test certificate authority (certs/). Each path
// answers with a status and a body, or closes the connection without an
// answer. It records the requests it got.
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class QTcpSocket;

class UpdateServerRig : public QTcpServer {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        bool closeWithoutAnswer = false;
    };

    explicit UpdateServerRig(bool https);
    bool start();
    QString baseUrl() const;
    void answer(const QString& path, const Response& response) { m_responses[path] = response; }
    // Answers `path` with "302 Found" to `location`.
    void redirect(const QString& path, const QString& location) { m_redirects[path] = location.toUtf8(); }

    // The paths asked for, in order, and the Authorization header of each.
    QStringList requests;
    QList<QByteArray> authorizations;

    // The test certificate authority, and one that signed nothing here.
    static QList<QSslCertificate> testAuthority();
    static QList<QSslCertificate> otherAuthority();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readRequest(QTcpSocket* socket);

    bool m_https;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, Response> m_responses;
    QHash<QString, QByteArray> m_redirects;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

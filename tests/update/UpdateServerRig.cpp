/*
 * Serves canned HTTP/1.1 answers on loopback. Each accepted connection, under TLS when the rig
 * serves https, is buffered until the blank line that ends the headers. The path and any
 * Authorization header are recorded, then a redirect, the configured response or a 404 is written
 * and the connection is closed, so each connection carries one request.
 */
#include "UpdateServerRig.h"

#include <QFile>
#include <QSslSocket>

namespace {

QByteArray certFile(const char* name)
{
    // A file that cannot be opened yields an empty byte array, so the certificate or key comes out
    // empty and nothing here reports it.
    QFile f(QStringLiteral(VEK02_TEST_CERTS "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    default: return "Status";
    }
}

} // namespace

UpdateServerRig::UpdateServerRig(bool https)
    : m_https(https), m_certificate(certFile("server.pem")), m_key(certFile("server.key"), QSsl::Rsa)
{
}

bool UpdateServerRig::start()
{
    // Port 0 lets the system choose a free port, which baseUrl reads back through serverPort.
    return listen(QHostAddress::LocalHost, 0);
}

QString UpdateServerRig::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_https ? "https" : "http").arg(serverPort());
}

QList<QSslCertificate> UpdateServerRig::testAuthority()
{
    return QSslCertificate::fromData(certFile("ca.pem"));
}

QList<QSslCertificate> UpdateServerRig::otherAuthority()
{
    return QSslCertificate::fromData(certFile("other-ca.pem"));
}

void UpdateServerRig::incomingConnection(qintptr descriptor)
{
    QTcpSocket* socket = nullptr;
    if (m_https) {
        auto* tls = new QSslSocket(this);
        tls->setSocketDescriptor(descriptor);
        tls->setLocalCertificate(m_certificate);
        tls->setPrivateKey(m_key);
        // The certificate and key must be set before server encryption starts.
        tls->startServerEncryption();
        socket = tls;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void UpdateServerRig::readRequest(QTcpSocket* socket)
{
    // One buffer per socket, since a request can arrive over several readyRead signals.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // Splitting on '\n' leaves '\r' at line ends, which trimmed() removes from the header value;
    // the path is the second word of the request line, e.g. "/a" from "GET /a HTTP/1.1". Any
    // request body is ignored.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    m_buffers.remove(socket);
    const QString path = QString::fromLatin1(lines.value(0).split(' ').value(1));
    QByteArray authorization;
    for (const QByteArray& line : lines)
        if (line.toLower().startsWith("authorization:"))
            authorization = line.mid(line.indexOf(':') + 1).trimmed();
    requests << path;
    authorizations << authorization;

    // A redirect wins over a configured answer for the same path and is sent with an empty body.
    const QByteArray location = m_redirects.value(path);
    const Response response =
        location.isEmpty() ? m_responses.value(path, Response{404, "no such file", false}) : Response{302, {}, false};
    if (response.closeWithoutAnswer) {
        socket->disconnectFromHost();
        return;
    }
    // For example "HTTP/1.1 404 Not Found", then the headers, a blank line and the body.
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
                        + (location.isEmpty() ? QByteArray() : "\r\nLocation: " + location)
                        + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                        + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n" + response.body;
    socket->write(answer);
    socket->disconnectFromHost();
}

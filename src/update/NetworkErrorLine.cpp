/*
 * Turns a failed transfer's network error and HTTP status into one log line. An HTTP status of 400
 * or more wins over any network error code. Otherwise a graceful close by the server comes first,
 * then the socket-level codes listed in isSocketError, then everything else.
 */
#include "update/NetworkErrorLine.h"

namespace {

bool isSocketError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

} // namespace

QString networkErrorLine(QNetworkReply::NetworkError error, int httpStatus, const QString& errorText)
{
    // Example: status 404 with any error code gives "> IError protocol: <text>; HTTP code: 404".
    if (httpStatus >= 400)
        return QStringLiteral("> IError protocol: %1; HTTP code: %2").arg(errorText).arg(httpStatus);
    if (error == QNetworkReply::RemoteHostClosedError)
        return QStringLiteral("> IError: connection was closed gracefully!");
    if (isSocketError(error))
        return QStringLiteral("> Socket IError: ") + errorText;
    // Unlike the other lines, this one has no leading "> ".
    return QStringLiteral("General IError: ") + errorText;
}

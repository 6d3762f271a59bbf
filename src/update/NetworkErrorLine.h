#pragma once
// The log line of a failed transfer, in the order the update check tests the
// kinds of failure: an HTTP error status, the server closing the connection,
// a socket (or TLS) error, any other error of the network client.
#include <QNetworkReply>

QString networkErrorLine(QNetworkReply::NetworkError error, int httpStatus, const QString& errorText);

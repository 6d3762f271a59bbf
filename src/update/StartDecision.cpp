/*
 * Decides whether a downloaded program may be run, and turns a refusal into its log line.
 * decideStart checks https, then the exact size text, then the SHA-256 when one is announced, and
 * returns the first failure.
 */
#include "update/StartDecision.h"

#include <QCryptographicHash>

bool channelMayStart(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

StartDecision decideStart(const QUrl& finalUrl, const QByteArray& content, const VersionFile& versionFile)
{
    if (!channelMayStart(finalUrl))
        return StartDecision::NotHttps;
    // The comparison is textual: 1024 bytes pass against "1024" but fail against "01024" or "1024
    // ".
    if (QString::number(content.size()) != versionFile.sizeText)
        return StartDecision::WrongSize;
    if (!versionFile.sha256.isEmpty()) {
        const QByteArray actual = QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
        // toHex gives lowercase digits, and the announced sum is lowercased too, so its letter
        // case does not matter.
        if (actual != versionFile.sha256.toLatin1().toLower())
            return StartDecision::WrongChecksum;
    }
    return StartDecision::Start;
}

QString refusalLogLine(StartDecision decision)
{
    switch (decision) {
    case StartDecision::Start:
        return {};
    case StartDecision::NotHttps:
        return QStringLiteral("> New version not started: it did not come over https.");
    case StartDecision::WrongSize:
        return QStringLiteral("> Wrong size. Please, try again");
    case StartDecision::WrongChecksum:
        return QStringLiteral("> Wrong checksum (SHA-256). Please, try again");
    }
    // Reached only for a value outside the enum's named cases.
    return {};
}

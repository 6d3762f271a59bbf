#include "data/ReaderTexts.h"

#include <QStringList>

QString relayTimeText(qint32 halfSeconds, const QString& decimalPoint)
{
    // An integer halved is whole or ends in .5; build the text by hand so no
    // digit grouping or exponent can creep in.
    const qint64 value = halfSeconds;
    QString text = QString::number(value / 2);
    if (value % 2 != 0) {
        if (value < 0 && value / 2 == 0)
            text = QStringLiteral("-0");
        text += decimalPoint + QLatin1Char('5');
    }
    return text;
}

QString rexText(qint32 rex)
{
    switch (rex) {
    case 0: return QStringLiteral("Door open sensor");
    case 1: return QStringLiteral("Light switch protocol");
    case 2: return QStringLiteral("Door opener protocol");
    case 3: return QStringLiteral("Control function 3");
    default: return QString();
    }
}

QString rexHint()
{
    QStringList lines;
    for (int rex = 0; rex <= 3; ++rex)
        lines << QStringLiteral("[%1] = %2").arg(rex).arg(rexText(rex));
    return lines.join(QStringLiteral("\r\n"));
}

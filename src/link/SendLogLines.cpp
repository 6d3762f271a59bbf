/*
 * Builds log lines for outgoing frames: a send line stamped with the system locale's short date
 * and a 24-hour time, and an EEPROM location line.
 */
#include "link/SendLogLines.h"

#include "link/HexText.h"
#include "link/ReplyLine.h"

#include <QLocale>

QString sendingLogLine(const QString& frame, const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    const QString stamp = locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                          when.time().toString(QStringLiteral("HH:mm:ss"));
    return QStringLiteral("> ") + stamp + QStringLiteral(" Sending: ") + trimControl(frame);
}

QString eepromLocationLogLine(Bus bus, const QString& frame, qint64 location)
{
    // On the M:BUS the location is shown as four hex digits. On the HLM:BUS the trimmed frame
    // stands for it.
    const QString where = bus == Bus::Mbus ? hexText(location, 4) : trimControl(frame);
    return QStringLiteral("> EEPROM Location: ") + where;
}

/*
 * Builds and reads the two-character function codes of card slots and gives the texts that list
 * and explain the sixteen function numbers. makeFuncCode and splitFuncCode convert between a code
 * and its R flag and function number. funcNoText names one number, and funcListItems and
 * funcCodeHint reuse it so the list box and the hint always show the same wording.
 */
#include "data/FuncCode.h"

#include "common/HexNumber.h"

QString makeFuncCode(bool rActive, int funcNo)
{
    Q_ASSERT(funcNo >= 0 && funcNo <= 15);
    return QString(rActive ? QLatin1Char('4') : QLatin1Char('0')) + hexText(funcNo);
}

FuncCode splitFuncCode(const QString& code)
{
    FuncCode result;
    if (code.size() < 2)
        return result;
    bool ok = false;
    // The second character is read as a base-16 digit, so "4A" gives function 10.
    const int funcNo = QString(code.at(1)).toInt(&ok, 16);
    if (!ok)
        return result;
    // Any first character other than '4' means R off, so "0A" and "XA" both give rActive false.
    result.rActive = code.at(0) == QLatin1Char('4');
    result.funcNo = funcNo;
    return result;
}

QString funcNoText(int funcNo)
{
    if (funcNo == 0)
        return QStringLiteral("door opener with AS address");
    if (funcNo == 1)
        return QStringLiteral("control function no. 1 with own serial number");
    if (funcNo >= 2 && funcNo <= 5)
        return QStringLiteral("free protocol %1").arg(funcNo - 1);
    // Numbers 6 to 15 are named as control functions 71 to 80; for example, 6 gives "control
    // function no. 71".
    if (funcNo >= 6 && funcNo <= 15)
        return QStringLiteral("control function no. %1 with own serial number").arg(funcNo + 65);
    return QString();
}

QStringList funcListItems()
{
    QStringList items;
    for (int n = 0; n <= 15; ++n)
        items << funcNoText(n);
    items[1] += QLatin1Char(' '); // the list box item has a trailing blank the table text lacks
    return items;
}

QString funcCodeHint()
{
    QStringList lines{QStringLiteral("[4x] = R True")};
    for (int n = 0; n <= 15; ++n)
        lines << QStringLiteral("[x%1] = %2").arg(hexText(n), funcNoText(n));
    lines << QStringLiteral("[x] can be any number (ex. 0 for [4x])");
    return lines.join(QStringLiteral("\r\n"));
}

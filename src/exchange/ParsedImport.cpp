#include "exchange/ParsedImport.h"

QString unreadableLineLog(int line)
{
    return QStringLiteral("> ERROR: line %1 cannot be read and is skipped.").arg(line);
}

QString wrongCardNumberLog(const QString& where)
{
    return QStringLiteral("> ERROR: wrong value for card number on line: ") + where;
}

QString wrongCardFunctionLog(const QString& where)
{
    return QStringLiteral("> ERROR: wrong value for card function on line: ") + where;
}

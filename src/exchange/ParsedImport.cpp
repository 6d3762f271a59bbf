/*
 * Builds the fixed texts an import shows: the log lines for unreadable lines and refused card
 * numbers or functions, and the question asking to import anyway, with its wording for a file
 * shorter than the table.
 */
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

QString importAnywayQuestion(const QString& finding, const QString& note)
{
    // The finding, the question and the note each stand on their own line, joined with CR LF.
    return finding + QStringLiteral("\r\n") + QStringLiteral("Do you want to import file anyway?")
           + QStringLiteral("\r\n") + note;
}

QString shortFileFinding(const QString& fileName, const QString& is, const FileCompleteness& found, int rowCount,
                         const QString& records)
{
    // `is` and `records` come from the caller, so each format words its own finding around the
    // last ID and the L < N counts.
    return QStringLiteral("Last ID found in file ") + fileName + is + found.lastId
           + QStringLiteral(" and file length is ") + QString::number(found.lineCount) + QStringLiteral(" < ")
           + QString::number(rowCount) + records;
}

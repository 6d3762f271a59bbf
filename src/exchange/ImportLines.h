#pragma once
// The walk over an import file's lines that every format shares: the lines
// are numbered from 1 and each is counted once in the report, as the format's
// reading of it says; and the first look at a file's length and last line.
#include "common/SeparatedField.h"
#include "exchange/ImportReport.h"
#include "exchange/ParsedImport.h"
#include "exchange/TextLines.h"

#include <QStringList>

// What a format made of one line.
enum class ImportLine {
    Read,        // taken by the format, which counts what it took
    WithoutCard, // an empty or a heading line
    Unreadable,  // invalid, logged here by its line number
    Refused,     // invalid, logged by the format
    Duplicate,   // its card is in the table already
    NoFreeSlot,  // no slot was left for its card
};

// Hands every line with its number to `readLine(line, lineNo)`, which returns
// an ImportLine, and counts it in `report`.
template <typename ReadLine>
void readImportLines(const QStringList& lines, ImportReport& report, QStringList& log,
                     ReadLine&& readLine)
{
    report.linesRead = int(lines.size());
    int lineNo = 0;
    for (const QString& line : lines) {
        ++lineNo;
        switch (readLine(line, lineNo)) {
        case ImportLine::Read:
            break;
        case ImportLine::WithoutCard:
            ++report.withoutCard;
            break;
        case ImportLine::Unreadable:
            ++report.invalid;
            log << unreadableLineLog(lineNo);
            break;
        case ImportLine::Refused:
            ++report.invalid;
            break;
        case ImportLine::Duplicate:
            ++report.duplicates;
            break;
        case ImportLine::NoFreeSlot:
            ++report.notAdded;
            break;
        }
    }
}

// The file's line count and the first field of its last non-empty line, and
// whether `isComplete(found)` finds it a whole card table. A file without a
// non-empty line is not complete.
template <typename IsComplete>
FileCompleteness checkCompleteness(const QStringList& lines, QChar separator,
                                   IsComplete&& isComplete)
{
    FileCompleteness found;
    found.lineCount = int(lines.size());
    const QString last = lastNonEmptyLine(lines);
    if (last.isEmpty())
        return found;
    found.lastId = separatedField(last, separator, 1);
    found.complete = isComplete(found);
    return found;
}

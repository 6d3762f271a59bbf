#pragma once
// What reading an import file gives: the changes to make, slot by slot in
// file order, the log lines of the lines that were refused in part or whole,
// and the first counts of the report (the taken lines are counted when the
// changes meet the table).
#include "exchange/ImportReport.h"
#include "exchange/SlotRecord.h"

#include <QStringList>
#include <vector>

struct ParsedImport {
    std::vector<SlotChange> changes;
    QStringList log;
    ImportReport report;
};

// Whether a file holds a whole card table, and what the question names when not.
struct FileCompleteness {
    bool complete = false;
    QString lastId;    // the first field of the last non-empty line
    int lineCount = 0; // L: every line, empty ones included
};

// The text of the three-choice box: what was found, the question, a note.
QString importAnywayQuestion(const QString& finding, const QString& note);
// The finding of a file shorter than the table: "Last ID found in file " +
// name + `is` + last ID + " and file length is L < N" + `records`.
QString shortFileFinding(const QString& fileName, const QString& is, const FileCompleteness& found, int rowCount,
                         const QString& records);
inline const QString kMayLeadToErrorsNote =
    QStringLiteral("NOTE: this may lead to errors unless you are sure what you are doing!");

// The log line of a line that cannot be read at all.
QString unreadableLineLog(int line);
// The program's log lines of a refused card number or function code; `where`
// is what the format names the line by.
QString wrongCardNumberLog(const QString& where);
QString wrongCardFunctionLog(const QString& where);

#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// The bug report file: what went wrong, when, in which version, the last log
// lines and a backtrace. A crash leaves it in the program folder; the next
// start shows it once and keeps it under a dated name.
namespace BugReport {

struct Content {
    QString header;       // e.g. "VEK02. Version 3.0; 64bit"
    QString time;         // when it happened, as text
    QString what;         // the error
    QStringList lastLines; // newest log lines, oldest first
    QStringList backtrace;
};

QString format(const Content& content);

// The report waiting to be shown at the next start.
QString pendingPath(const QString& programFolder);
bool writePending(const QString& programFolder, const QString& text);

struct Shown {
    QString text;
    QString path; // where the report is kept from now on
};
// The pending report, moved to a dated name so it is shown only once;
// nullopt when there is none.
std::optional<Shown> takePending(const QString& programFolder);

// A mail draft (mailto:) with the subject, and the body followed by the
// report; a long report is cut so that mail programs accept the address,
// and the file path is named for attaching.
QUrl mailDraft(const QString& subject, const QString& body, const Shown& report);

} // namespace BugReport
